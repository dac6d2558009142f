#!/usr/bin/env bash
# Installs what Veltrim needs, builds it, installs it to /opt/veltrim with the one
# capability it needs (binding the trap port 162), starts the simulated HFC network on
# loopback (tools/hfcsim), creates the demo station folder with that network's devices
# on the first run, and starts Veltrim on it. Run as root on Debian 12, from anywhere.
#   VELTRIM_DEMO_HOME  the station folder (default /var/lib/veltrim-demo)
#   VELTRIM_PREFIX     the installation folder (default /opt/veltrim)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
station="${VELTRIM_DEMO_HOME:-/var/lib/veltrim-demo}"
prefix="${VELTRIM_PREFIX:-/opt/veltrim}"
build="$top/build-run"

bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRIM_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target Veltrim Tavrel veltrim_language_db veltrim_sysinfo_db \
  veltrim_demo_station veltrim_default_device_picture hfcsim_hec hfcsim_station
cmake --install "$build" --prefix "$prefix" >/dev/null
# Traps arrive on UDP port 162, below 1024: the executable may bind it without root.
setcap cap_net_bind_service=+ep "$prefix/bin/Veltrim"

# The simulated network the demo station watches; it goes on running after the
# program ends (tools/hfcsim/demo-network.sh stop ends it).
# Its run folder is one only root can write (demo-network.sh dir names it).
VELTRIM_DEMO_NET="$(bash "$top/tools/hfcsim/demo-network.sh" dir)"
export VELTRIM_DEMO_NET
if ! bash "$top/tools/hfcsim/demo-network.sh" status >/dev/null 2>&1; then
  bash "$top/tools/hfcsim/demo-network.sh" start --build "$build"
fi

# The operator who runs the program: the one who called sudo, else root.
user="${SUDO_USER:-root}"
if [ ! -f "$station/Veltrim.db" ]; then
  # Owner-only, as the program keeps its station folder.
  mkdir -p -m 700 "$station"
  cp "$build/station/Language.db" "$build/station/SysInfo.db" "$build/station/OEMinfo.bin" "$station/"
  cp "$top/data/demo/ReBoot" "$station/ReBoot"
  mkdir -p "$station/TrsPic"
  cp "$build/station/TrsPic/Default.bmp" "$station/TrsPic/"
  chmod 755 "$station/ReBoot"
  # The administrator's first password; stored only as a salted hash when the database
  # is laid out.
  printf '[FirstRun]\nAdminLoginName=admin\nAdminPassword=veltrim-demo\n' > "$station/AppSet.INI"
  chmod 600 "$station/AppSet.INI"
  # The database with the simulated network's devices, each waiting for its registration.
  "$build/tools/hfcsim/hfcsim_station" "$station" "$VELTRIM_DEMO_NET/run.json"
  chown -R "$user" "$station"
  echo "Demo station created in $station: log in as admin with the password veltrim-demo;"
  echo "the first login asks for a new password before it lets you in."
else
  # Shipped data follows the build; the network database and the settings stay.
  cp "$build/station/Language.db" "$build/station/SysInfo.db" "$station/"
  chown "$user" "$station/Language.db" "$station/SysInfo.db"
  # The default device picture, unless the station has its own.
  mkdir -p "$station/TrsPic"
  cp -n "$build/station/TrsPic/Default.bmp" "$station/TrsPic/" 2>/dev/null || true
  chown -R "$user" "$station/TrsPic"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start Veltrim from a graphical session, or under Xvfb:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x800x24' $prefix/bin/Veltrim --home $station" >&2
  exit 1
fi
if [ "$user" != root ]; then
  exec runuser -u "$user" -- env DISPLAY="${DISPLAY:-}" XAUTHORITY="${XAUTHORITY:-}" \
    WAYLAND_DISPLAY="${WAYLAND_DISPLAY:-}" "$prefix/bin/Veltrim" --home "$station"
fi
exec "$prefix/bin/Veltrim" --home "$station"
