#!/bin/sh
# Sets everything up and runs the main job: installs the packages, builds,
# then imports the bundled example orders into an embedded SQLite database
# with quillmar, unattended: a workspace of two sessions loads the orders
# into ORDERS and every item of every order into ORDER_ITEMS. Shows the run
# log, both tables, their join and the bad file of the rejected records.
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
cp examples/orders.json examples/orders.jif examples/order_items.jif examples/orders.jiw "$OUT/"
# The destination tables: CUSTOMER_NAME is NOT NULL, so orders without a
# customer name are rejected.
sqlite3 "$OUT/orders.db" < examples/orders.sql

status=0
# The sessions name their files relative to their own folder; a workspace
# run takes its logon from the command line.
(cd "$OUT" && "$QUILLMAR" workspace=orders.jiw logfile=run.log dbtype=SQLite database=orders.db) || status=$?

echo "== run log ($OUT/run.log) =="
cat "$OUT/run.log"
echo
echo "== table ORDERS in $OUT/orders.db =="
sqlite3 -header -column "$OUT/orders.db" "select * from ORDERS order by ORDER_ID limit 10"
echo
echo "== table ORDER_ITEMS in $OUT/orders.db =="
sqlite3 -header -column "$OUT/orders.db" "select * from ORDER_ITEMS order by ORDER_ID, SKU limit 20"
echo
echo "== every item of every imported order =="
sqlite3 -header -column "$OUT/orders.db" \
  "select o.ORDER_ID, o.CUSTOMER_NAME, i.SKU, i.QTY from ORDERS o left join ORDER_ITEMS i on i.ORDER_ID = o.ORDER_ID order by o.ORDER_ID, i.SKU"
echo
echo "== rejected records ($OUT/orders_bad.txt) =="
cat "$OUT/orders_bad.txt" 2>/dev/null || echo "(none)"
echo
echo "== quillmar exit code: $status (0 all converted, 2 with rejected records, 1 failed) =="
