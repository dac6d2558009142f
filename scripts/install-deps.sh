#!/usr/bin/env bash
# Debian 12 packages the build, the tests and the program need.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
pkgs=(
  build-essential cmake ninja-build clang libclang-rt-14-dev python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-multimedia-dev qt6-charts-dev libqt6svg6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev libsnmp-dev sqlite3 libsqlite3-dev
  postgresql snmp snmpd snmptrapd tshark xvfb poppler-utils fonts-wqy-microhei libcap2-bin
  xdotool iproute2 x11-apps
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
