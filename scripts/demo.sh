#!/bin/sh
# Sets everything up and runs the main job: installs the packages, builds,
# then runs quillmar unattended on the bundled example session and shows
# its run log.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
BUILD_DIR="${QUILLMAR_BUILD_DIR:-build}"
OUT="$BUILD_DIR/demo"
rm -rf "$OUT"
mkdir -p "$OUT"
cp examples/orders.json examples/orders.jif "$OUT/"

status=0
QUILLMAR="$(pwd)/$BUILD_DIR/src/quillmar"
# The session names its files relative to its own folder.
(cd "$OUT" && "$QUILLMAR" session=orders.jif logfile=run.log) || status=$?
echo "== run log ($OUT/run.log) =="
cat "$OUT/run.log"
echo "== quillmar exit code: $status (0 all converted, 2 with rejected records, 1 failed) =="
