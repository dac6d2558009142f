#!/usr/bin/env bash
# The demo station's simulated network: start, stop, status, or any other hfcsim
# command (set, show, offline, online) against the demo's run folder.
#   tools/hfcsim/demo-network.sh start [--trap HOST:PORT] [--build DIR]
#   tools/hfcsim/demo-network.sh set rx1 temperature 70
#   tools/hfcsim/demo-network.sh stop
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
run_dir="${VELTRIM_DEMO_NET:-${TMPDIR:-/tmp}/veltrim-demo-net}"
build="$top/build"
cmd="${1:-status}"
[ $# -gt 0 ] && shift
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
sim=(python3 "$here/hfcsim.py")
if [ "$cmd" = start ]; then
  extra=()
  # Devices keep port 161 when we may bind it: the station then finds a trap's sender
  # by its agent address. Otherwise every device gets a free port.
  if ! python3 -c 'import socket,sys; s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM); s.bind(("127.0.0.11",161))' 2>/dev/null; then
    echo "port 161 is not available: the demo devices take free ports" >&2
    extra+=(--auto-ports)
  fi
  exec "${sim[@]}" start "$here/demo.json" --dir "$run_dir" \
    --hec-bin "$build/tools/hfcsim/hfcsim_hec" "${extra[@]}" "${args[@]}"
fi
exec "${sim[@]}" "$cmd" --dir "$run_dir" "${args[@]}"
