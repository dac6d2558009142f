#!/usr/bin/env bash
# Installs what the build and the tests need, builds, and runs every test: once as a
# normal build, once under AddressSanitizer and UBSan, then the decoder fuzzers for a
# bounded time. Run as root on Debian 12 from the repository's top folder.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
jobs=$(nproc)

bash scripts/install-deps.sh

pgdir=$(mktemp -d /tmp/veltrim-pg.XXXXXX)
trap 'bash scripts/pg-test-server.sh stop "$pgdir"; rm -rf "$pgdir"' EXIT
export VELTRIM_TEST_PG_PORT=$(bash scripts/pg-test-server.sh start "$pgdir")
export VELTRIM_TEST_PG_HOST=127.0.0.1
export VELTRIM_TEST_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen

# Line tables are all a failure's stack needs, and lld links the many test programs in a
# tenth of the default linker's time; compiling takes a fifth less.
fast=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
      -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)

run_suite() {  # build-dir, extra cmake args...
  local b=$1; shift
  cmake -S "$top" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${fast[@]}" "$@"
  cmake --build "$b" -j "$jobs"
  ctest --test-dir "$b" -j "$jobs" --output-on-failure
}

run_suite build
# The sanitizers' usual -O1 builds in two thirds of -O2's compile time.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DVELTRIM_SANITIZE=ON -DVELTRIM_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"

if [ -f fuzz/CMakeLists.txt ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRIM_FUZZ=ON
  cmake --build build-fuzz -j "$jobs" --target fuzz_all
  # Thirty seconds a target keeps the whole run within its time; FUZZ_SECONDS runs longer.
  FUZZ_SECONDS=${FUZZ_SECONDS:-30} bash scripts/run-fuzzers.sh build-fuzz
fi
echo "all test suites passed"
