#!/bin/sh
# Sets everything up and runs the main job: installs the packages, builds,
# then imports the bundled example orders into an embedded SQLite database
# with quillmar, unattended, and shows the run log, the table and the bad
# file of the rejected records.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# Only the program: the demo needs no tests.
QUILLMAR_TARGET=quillmar ./scripts/build.sh
BUILD_DIR="${QUILLMAR_BUILD_DIR:-build}"
QUILLMAR="$(pwd)/$BUILD_DIR/src/quillmar"
OUT="$BUILD_DIR/demo"
rm -rf "$OUT"
mkdir -p "$OUT"
cp examples/orders.json examples/orders.jif "$OUT/"
# The destination table: CUSTOMER_NAME is NOT NULL, so orders without a
# customer name are rejected.
sqlite3 "$OUT/orders.db" < examples/orders.sql

status=0
# The session names its files relative to its own folder.
(cd "$OUT" && "$QUILLMAR" session=orders.jif logfile=run.log) || status=$?

echo "== run log ($OUT/run.log) =="
cat "$OUT/run.log"
echo
echo "== table ORDERS in $OUT/orders.db =="
sqlite3 -header -column "$OUT/orders.db" "select * from ORDERS order by ORDER_ID limit 10"
echo
echo "== rejected records ($OUT/orders_bad.txt) =="
cat "$OUT/orders_bad.txt" 2>/dev/null || echo "(none)"
echo
echo "== quillmar exit code: $status (0 all converted, 2 with rejected records, 1 failed) =="
