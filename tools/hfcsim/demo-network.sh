#!/usr/bin/env bash
# The demo station's simulated network: start, stop, status, or any other hfcsim
# command (set, show, offline, online) against the demo's run folder; dir prints that
# folder.
#   tools/hfcsim/demo-network.sh start [--trap HOST:PORT] [--build DIR]
#   tools/hfcsim/demo-network.sh set rx1 temperature 70
#   tools/hfcsim/demo-network.sh stop
# The run folder is $VELTRIM_DEMO_NET, else /run/veltrim-demo-net for root (only root
# writes /run, so nobody can lay a folder there first), else one in the caller's runtime
# or cache folder. hfcsim refuses a folder that is not the caller's or that others may
# write.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
if [ -n "${VELTRIM_DEMO_NET:-}" ]; then
  run_dir="$VELTRIM_DEMO_NET"
elif [ "$(id -u)" = 0 ]; then
  run_dir=/run/veltrim-demo-net
elif [ -n "${XDG_RUNTIME_DIR:-}" ]; then
  run_dir="$XDG_RUNTIME_DIR/veltrim-demo-net"
else
  run_dir="$HOME/.cache/veltrim-demo-net"
fi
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
if [ "$cmd" = dir ]; then
  echo "$run_dir"
  exit 0
fi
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
