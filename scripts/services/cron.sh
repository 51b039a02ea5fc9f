#!/bin/sh
# The cron daemon for the scheduled-task tests.
#   cron.sh start <dir>   start cron unless one already runs, and write
#                         <dir>/cron.env when a daemon runs
#   cron.sh stop <dir>    stop the daemon, only when this script started it
# Starting cron needs root; without it, or without cron, no cron.env is
# written and the tests that need the daemon skip.
set -eu

service=cron
. "$(dirname "$0")/service-args.sh"

daemon_running() {
  pgrep -x cron >/dev/null 2>&1 || pgrep -x crond >/dev/null 2>&1
}

is_our_daemon() {
  [ -r "/proc/$1/comm" ] && case "$(cat "/proc/$1/comm")" in cron|crond) true ;; *) false ;; esac
}

stop_daemon() {
  if [ -f "$state" ]; then
    pid=$(cat "$state")
    if is_our_daemon "$pid"; then
      kill "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$state" "$envfile"
}

start_daemon() {
  stop_daemon
  if ! daemon_running; then
    program=$(command -v cron || command -v crond || true)
    if [ -z "$program" ] || [ "$(id -u)" -ne 0 ]; then
      echo "cron: not started (needs root and the cron package)"
      return 0
    fi
    rm -f /run/crond.pid
    "$program"
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
      [ -s /run/crond.pid ] && break
      sleep 0.2
    done
    pid=$(cat /run/crond.pid 2>/dev/null || true)
    if [ -z "$pid" ] || ! is_our_daemon "$pid"; then
      echo "cron: $program did not start" >&2
      exit 1
    fi
    echo "$pid" > "$state"
    echo "cron: started ($pid)"
  else
    echo "cron: already running"
  fi
  echo "QUILLMAR_CRON_RUNNING=1" > "$envfile"
}

case "$action" in
  start) start_daemon ;;
  stop) stop_daemon; echo "cron: stopped" ;;
  *) usage ;;
esac
