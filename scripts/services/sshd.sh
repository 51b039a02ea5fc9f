#!/bin/sh
# A throw-away OpenSSH server for the SSH tunnel tests.
#   sshd.sh start <dir>   start sshd on 127.0.0.1 at a free port with its own
#                         config, host key and user key, and write its
#                         settings to <dir>/sshd.env
#   sshd.sh stop <dir>    stop it and delete its files (and its test user)
# The system's sshd and its config are never touched: this server reads only
# the config written here (-f), writes its own PidFile and log, and accepts
# only the test user, only from loopback, only for forwarding.
#
# Password logon needs a real account. As root the script creates a system
# user of its own (no home, no login shell, named after <dir> so two build
# folders never share one) with a random password that is written only to
# the 0600 env file; stop removes the user again, and start first removes
# the test users that killed runs left behind (test-users.sh). Not as root
# no account can be made and sshd cannot check passwords, so it runs as the
# current user with public-key logon only, and the env file has an empty
# password (the password tests then skip).
set -eu

SSHD=${QUILLMAR_SSHD:-/usr/sbin/sshd}

service=sshd
. "$(dirname "$0")/service-args.sh"
test_users="$(dirname "$0")/test-users.sh"
is_root=0
[ "$(id -u)" -eq 0 ] && is_root=1

# A user name of at most 32 characters that is the same for a folder.
test_user() {
  echo "qmssh$(printf '%s' "$dir" | cksum | cut -d' ' -f1)"
}

stop_server() {
  [ -f "$state" ] || return 0
  base=$(sed -n 1p "$state")
  user=$(sed -n 2p "$state")
  if [ -f "$base/sshd.pid" ]; then
    pid=$(cat "$base/sshd.pid")
    kill "$pid" 2>/dev/null || true
  fi
  if [ "$is_root" -eq 1 ] && [ -n "$user" ] && id "$user" >/dev/null 2>&1; then
    sh "$test_users" remove "$user"
  fi
  case "$base" in
    */quillmar-sshd.*) rm -rf "$base" ;;
  esac
  rm -f "$state" "$envfile"
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

# The account sshd logs the tests on as, with a new random password. Until
# sshd runs, this script is the process that keeps it.
prepare_user() {
  if [ "$is_root" -eq 0 ]; then
    id -un
    return
  fi
  user=$(test_user)
  if ! id "$user" >/dev/null 2>&1; then
    sh "$test_users" add "$user" $$ --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin >&2
  fi
  printf '%s:%s\n' "$user" "$password" | chpasswd
  echo "$user"
}

write_config() {
  cat > "$base/sshd_config" <<EOF
ListenAddress 127.0.0.1:$1
HostKey $base/host_ed25519_key
PidFile $base/sshd.pid
AuthorizedKeysFile $base/authorized_keys
AllowUsers $user
PermitRootLogin no
UsePAM no
PasswordAuthentication $password_auth
PermitEmptyPasswords no
KbdInteractiveAuthentication no
PubkeyAuthentication yes
# The files live under /tmp, which the ownership checks would refuse.
StrictModes no
AllowTcpForwarding local
PermitOpen 127.0.0.1:* localhost:*
AllowAgentForwarding no
X11Forwarding no
PermitTTY no
PermitUserRC no
ClientAliveInterval 0
LogLevel VERBOSE
EOF
}

# The running sshd keeps the account from now on; it writes its pid file
# once it has left the starting process.
hand_user_to_daemon() {
  for attempt in $(seq 1 50); do
    [ -s "$base/sshd.pid" ] && break
    sleep 0.1
  done
  sh "$test_users" own "$user" "$(cat "$base/sshd.pid")"
}

start_server() {
  stop_server
  # Privilege separation needs this folder; it exists only once the system
  # sshd has run, which a fresh machine has never done.
  if [ "$is_root" -eq 1 ]; then
    mkdir -p /run/sshd
    chmod 0755 /run/sshd
    sh "$test_users" sweep
  fi
  base=$(mktemp -d /tmp/quillmar-sshd.XXXXXX)
  chmod 755 "$base"
  if [ "$is_root" -eq 1 ]; then
    password=$(python3 -c 'import secrets; print(secrets.token_hex(16))')
    password_auth=yes
  else
    password=
    password_auth=no
  fi
  user=$(prepare_user)
  printf '%s\n%s\n' "$base" "$user" > "$state"

  ssh-keygen -q -t ed25519 -N '' -C quillmar-test-host -f "$base/host_ed25519_key"
  ssh-keygen -q -t ed25519 -N '' -C quillmar-test-user -f "$base/user_key"
  cp "$base/user_key.pub" "$base/authorized_keys"
  chmod 644 "$base/authorized_keys"
  fingerprint=$(ssh-keygen -l -E sha256 -f "$base/host_ed25519_key.pub" | cut -d' ' -f2)
  host_key=$(cut -d' ' -f1,2 "$base/host_ed25519_key.pub")

  # Another process may take the port between choosing and binding it.
  for attempt in 1 2 3 4 5; do
    port=$(free_port)
    write_config "$port"
    if "$SSHD" -f "$base/sshd_config" -E "$base/sshd.log"; then
      if [ "$is_root" -eq 1 ]; then
        hand_user_to_daemon
      fi
      {
        echo "QUILLMAR_SSH_HOST=127.0.0.1"
        echo "QUILLMAR_SSH_PORT=$port"
        echo "QUILLMAR_SSH_USER=$user"
        echo "QUILLMAR_SSH_PASSWORD=$password"
        echo "QUILLMAR_SSH_KEY_FILE=$base/user_key"
        echo "QUILLMAR_SSH_HOST_FINGERPRINT=$fingerprint"
        echo "QUILLMAR_SSH_HOST_KEY=$host_key"
      } > "$envfile"
      chmod 600 "$envfile"
      echo "sshd: started on 127.0.0.1:$port for $user ($base)"
      return 0
    fi
    echo "sshd: start attempt $attempt on port $port failed" >&2
  done
  cat "$base/sshd.log" >&2 || true
  exit 1
}

case "$action" in
  start) start_server ;;
  stop) stop_server; echo "sshd: stopped" ;;
  *) usage ;;
esac
