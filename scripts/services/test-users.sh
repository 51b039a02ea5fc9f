#!/bin/sh
# The system users that tests make for themselves (qmssh..., qmcron...),
# and the sweep of those a killed run left behind.
#   test-users.sh add <name> <owner pid> [useradd options]
#                                          add the user, marked as kept by
#                                          the owner process
#   test-users.sh own <name> <owner pid>   hand the user to another process
#   test-users.sh remove <name>            remove the user and its crontab
#   test-users.sh sweep                    remove every test user whose
#                                          owner process has ended
# The owner is the process that needs the user (a test program, the test
# sshd), so the users of a run still going, in another build folder too,
# are left alone; one made before owners were marked counts as left over.
# Adding and removing users needs root.
set -eu

marker="quillmar test user, owner pid"

usage() {
  echo "usage: $0 add <name> <owner pid> [useradd options] | own <name> <owner pid> | remove <name> | sweep" >&2
  exit 2
}

remove_user() {
  id "$1" >/dev/null 2>&1 || return 0
  crontab -u "$1" -r 2>/dev/null || true
  # Sessions still closing keep the account busy for a moment.
  for attempt in 1 2 3 4 5; do
    userdel "$1" 2>/dev/null && return 0
    sleep 1
  done
  echo "test-users: could not remove $1" >&2
}

# A zombie has ended already; only its parent has not collected it yet.
is_running() {
  [ -n "$1" ] && [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

sweep() {
  getent passwd | awk -F: '$1 ~ /^qm(ssh|cron)[0-9a-f]+$/ { print $1 ":" $5 }' |
    while IFS=: read -r name comment; do
      case "$comment" in
        "$marker "*)
          is_running "${comment#"$marker "}" && continue
          ;;
      esac
      echo "test-users: removing $name, left over from a run that ended"
      remove_user "$name"
    done
}

[ $# -ge 1 ] || usage
action=$1
shift
case "$action" in
  add)
    [ $# -ge 2 ] || usage
    name=$1
    owner=$2
    shift 2
    useradd --comment "$marker $owner" "$@" "$name"
    ;;
  own)
    [ $# -eq 2 ] || usage
    usermod --comment "$marker $2" "$1"
    ;;
  remove)
    [ $# -eq 1 ] || usage
    remove_user "$1"
    ;;
  sweep)
    [ $# -eq 0 ] || usage
    sweep
    ;;
  *) usage ;;
esac
