#!/usr/bin/env bash
# Starts or stops the private PostgreSQL server the tests use, in a temporary folder
# on a free loopback port. initdb refuses root, so the server runs as postgres.
#   pg-test-server.sh start DIR      -> prints the port
#   pg-test-server.sh start-tls DIR  -> prints the port of a server that takes TLS
#                                       connections only
#   pg-test-server.sh stop DIR
# The TLS server's certificate is signed by a certificate authority made for it in
# DIR/tls/root.crt; DIR/tls/other-root.crt is an authority that did not sign it. The
# certificate names 127.0.0.1 and localhost, as a client that verifies the host needs.
set -euo pipefail
cmd=$1; dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

init_cluster() {
  mkdir -p "$dir"
  [ "$(id -u)" = 0 ] && chown postgres:postgres "$dir"
  as_pg "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 >"$dir/initdb.log" 2>&1
}

start_cluster() {
  local port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c max_connections=300" start >/dev/null
  echo "$port"
}

make_certificates() {
  local t=$dir/tls
  mkdir -p "$t"
  for ca in root other-root; do
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Veltrim test $ca" \
      -keyout "$t/$ca.key" -out "$t/$ca.crt" 2>/dev/null
  done
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$t/server.key" -out "$t/server.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >"$t/server.ext"
  openssl x509 -req -in "$t/server.csr" -CA "$t/root.crt" -CAkey "$t/root.key" -CAcreateserial \
    -days 2 -extfile "$t/server.ext" -out "$t/server.crt" 2>/dev/null
  # The server refuses a key that others can read.
  cp "$t/server.crt" "$t/server.key" "$dir/data/"
  chmod 0600 "$dir/data/server.key"
  [ "$(id -u)" = 0 ] && chown postgres:postgres "$dir/data/server.crt" "$dir/data/server.key"
  return 0
}

case "$cmd" in
start)
  init_cluster
  start_cluster
  ;;
start-tls)
  init_cluster
  make_certificates
  printf "ssl = on\nssl_cert_file = 'server.crt'\nssl_key_file = 'server.key'\n" >>"$dir/data/postgresql.conf"
  # TCP connections without TLS find no line and are refused.
  printf 'local all all trust\nhostssl all all 127.0.0.1/32 trust\n' >"$dir/data/pg_hba.conf"
  start_cluster
  ;;
stop)
  as_pg "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  ;;
esac
