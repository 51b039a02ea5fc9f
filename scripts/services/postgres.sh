#!/bin/sh
# A throw-away PostgreSQL 15 server for the integration tests.
#   postgres.sh start <dir>   start a server on 127.0.0.1 at a free port and
#                             write its settings to <dir>/postgres.env
#   postgres.sh stop <dir>    stop it and delete its data
# A server left over from a killed run is stopped and removed by the next
# start. As root the server runs as the postgres user (PostgreSQL refuses
# to run as root), with its data in a folder of its own under /tmp.
set -eu

PGBIN=${QUILLMAR_PGBIN:-/usr/lib/postgresql/15/bin}

service=postgres
. "$(dirname "$0")/service-args.sh"

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

stop_server() {
  [ -f "$state" ] || return 0
  base=$(cat "$state")
  if [ -d "$base/data" ]; then
    as_server_user "$PGBIN/pg_ctl" -D "$base/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  case "$base" in
    */quillmar-pg.*) rm -rf "$base" ;;
  esac
  rm -f "$state" "$envfile"
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

start_server() {
  stop_server
  base=$(mktemp -d /tmp/quillmar-pg.XXXXXX)
  echo "$base" > "$state"
  chmod 755 "$base"
  password=$(python3 -c 'import secrets; print(secrets.token_hex(16))')
  printf '%s\n' "$password" > "$base/pwfile"
  chmod 600 "$base/pwfile"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$base" "$base/pwfile"
  fi
  as_server_user "$PGBIN/initdb" -D "$base/data" -U quillmar --pwfile="$base/pwfile" \
    --auth-host=scram-sha-256 --auth-local=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$base/initdb.log" 2>&1 || {
    cat "$base/initdb.log" >&2
    exit 1
  }
  rm -f "$base/pwfile"
  # Another process may take the port between choosing and binding it.
  for attempt in 1 2 3 4 5; do
    port=$(free_port)
    if as_server_user "$PGBIN/pg_ctl" -D "$base/data" -l "$base/server.log" -w -t 60 \
         -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$base -c fsync=off" \
         start >/dev/null 2>&1; then
      {
        echo "QUILLMAR_PG_HOST=127.0.0.1"
        echo "QUILLMAR_PG_PORT=$port"
        echo "QUILLMAR_PG_USER=quillmar"
        echo "QUILLMAR_PG_PASSWORD=$password"
        echo "QUILLMAR_PG_DATABASE=postgres"
      } > "$envfile"
      chmod 600 "$envfile"
      echo "postgres: started on 127.0.0.1:$port ($base)"
      return 0
    fi
    echo "postgres: start attempt $attempt on port $port failed" >&2
  done
  cat "$base/server.log" >&2 || true
  exit 1
}

case "$action" in
  start) start_server ;;
  stop) stop_server; echo "postgres: stopped" ;;
  *) usage ;;
esac
