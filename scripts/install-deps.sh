#!/bin/sh
# Installs every Debian package that building Quillmar, its demo and its
# tests need. Safe to run again: apt-get skips what is already installed.
# With --bench it also installs what the benchmarks compare against.
set -eu

PACKAGES="
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev libqt6svg6
  libgl-dev
  libsqlite3-dev sqlite3
  libpq-dev postgresql
  libcurl4-openssl-dev libssl-dev openssl
  libssh-dev openssh-server openssh-client
  cron
  googletest libgtest-dev libgmock-dev libbenchmark-dev libsimdjson-dev
  python3 xvfb xauth
"
if [ "${1:-}" = "--bench" ]; then
  PACKAGES="$PACKAGES sqlite-utils"
fi

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
