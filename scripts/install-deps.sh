#!/usr/bin/env bash
# Debian 12 packages the build, the tests and the program need.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
pkgs=(
  build-essential cmake ninja-build clang libclang-rt-14-dev lld python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-multimedia-dev qt6-charts-dev qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev libsnmp-dev sqlite3 libsqlite3-dev pkg-config libsodium-dev
  postgresql openssl snmp snmpd snmptrapd tshark xvfb poppler-utils fonts-wqy-microhei libcap2-bin
  # A second Chinese font and a monospace one, as many desktops have: the report tests
  # show that the report font is still chosen by name.
  fonts-droid-fallback fonts-noto-mono
  xdotool iproute2 x11-apps
  # The workbook tests read the exported files back with the system's Python.
  python3-openpyxl
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "wireshark-common wireshark-common/install-setuid boolean false" | debconf-set-selections
  apt-get update
  apt-get install -y "${missing[@]}"
fi
