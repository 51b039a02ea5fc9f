#!/bin/sh
# The cron daemon for the scheduled-task tests.
#   cron.sh start <dir>   start cron unless one already runs, and write
#                         <dir>/cron.env when a daemon runs
#   cron.sh stop <dir>    stop the daemon, only when this script started it
# Starting cron needs root; without it, without cron, or when the daemon
# will not stay up, no cron.env is written and the tests that need the
# daemon skip with that reason.
set -eu

service=cron
. "$(dirname "$0")/service-args.sh"

# Read /proc rather than relying on pgrep or on when the daemon writes its
# pid file: neither is the same on every machine.
cron_comm() {
  case "$1" in cron|crond) true ;; *) false ;; esac
}

daemon_pid() {
  for comm in /proc/[0-9]*/comm; do
    pid=${comm#/proc/}
    pid=${pid%/comm}
    if is_cron_daemon "$pid"; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# A zombie has left already; only its parent has not collected it yet.
is_cron_daemon() {
  [ -r "/proc/$1/comm" ] && cron_comm "$(cat "/proc/$1/comm" 2>/dev/null || true)" \
    && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

stop_daemon() {
  if [ -f "$state" ]; then
    pid=$(cat "$state")
    if is_cron_daemon "$pid"; then
      kill "$pid" 2>/dev/null || true
      # A daemon still on its way out would pass for a running one at the
      # next start, which would then start none.
      for attempt in $(seq 1 50); do
        is_cron_daemon "$pid" || break
        sleep 0.1
      done
    fi
  fi
  rm -f "$state" "$envfile"
}

skip() {
  echo "cron: $1; the tests that need cron will skip"
  exit 0
}

start_daemon() {
  stop_daemon
  if daemon_pid >/dev/null; then
    echo "cron: already running"
  else
    program=$(command -v cron || command -v crond || true)
    [ -n "$program" ] || skip "not installed"
    [ "$(id -u)" -eq 0 ] || skip "starting it needs root"
    # A pid file left by a daemon that is gone would make cron refuse to start.
    rm -f /run/crond.pid /var/run/crond.pid
    if ! output=$("$program" 2>&1); then
      skip "$program failed: $output"
    fi
    pid=""
    for attempt in $(seq 1 50); do
      pid=$(daemon_pid || true)
      [ -n "$pid" ] && break
      sleep 0.2
    done
    [ -n "$pid" ] || skip "$program did not stay up${output:+: $output}"
    echo "$pid" > "$state"
    echo "cron: started ($pid)"
  fi
  echo "QUILLMAR_CRON_RUNNING=1" > "$envfile"
}

case "$action" in
  start) start_daemon ;;
  stop) stop_daemon; echo "cron: stopped" ;;
  *) usage ;;
esac
