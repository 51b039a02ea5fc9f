#!/bin/sh
# The whole-import benchmark: the same JSON Lines orders imported into
# SQLite by quillmar, by a short Python json + sqlite3 script and by
# sqlite-utils, then into PostgreSQL by quillmar and by psql \copy of the
# same rows as CSV. Prints records per second and peak memory of each, then
# side by side Quillmar's rate against each of the others as a ratio.
# Every order's items go to ORDER_ITEMS through the child path too, beside
# the flat import, by quillmar and by a short Python script.
#
#   bench/import/import_bench.sh [records]      (default 1000000)
#
# QUILLMAR_BENCH_DIR names the folder of the data and results (default
# /tmp/quillmar-import-bench), so that runs side by side keep apart.
# QUILLMAR names the program (default build/src/quillmar); FLOOR names the
# sqlite_insert_floor program of a -DQUILLMAR_BUILD_BENCH=ON build (default
# build/bench/import/sqlite_insert_floor), which shows the rate SQLite itself
# allows for these rows. The PostgreSQL
# part runs when QUILLMAR_PG_HOST, QUILLMAR_PG_PORT, QUILLMAR_PG_DATABASE,
# QUILLMAR_PG_USER and QUILLMAR_PG_PASSWORD are set, or when the test
# server of scripts/services/postgres.sh is running for build/.
set -eu
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
RECORDS=${1:-1000000}
QUILLMAR=${QUILLMAR:-$ROOT/build/src/quillmar}
FLOOR=${FLOOR:-$ROOT/build/bench/import/sqlite_insert_floor}
DIR=${QUILLMAR_BENCH_DIR:-/tmp/quillmar-import-bench}
DATA=$DIR/orders-$RECORDS.jsonl
mkdir -p "$DIR"
rm -f "$DIR"/*.rate
[ -f "$DATA" ] || python3 bench/import/generate_orders.py --records "$RECORDS" --output "$DATA"
echo "data: $DATA ($(du -m "$DATA" | cut -f1) MB, $RECORDS records)"

# measure <label> <command...>: wall seconds and peak resident memory.
measure() {
  label=$1
  shift
  /usr/bin/time -f "%e %M" -o "$DIR/time" "$@" > "$DIR/$label.out" 2>&1 || true
  read -r seconds kilobytes < "$DIR/time"
  rate=$(python3 -c "print(round($RECORDS / max($seconds, 0.001)))")
  echo "$rate" > "$DIR/$label.rate"
  printf '%-22s %10s records/s %8.1f s %8d MB peak\n' "$label" "$rate" "$seconds" $((kilobytes / 1024))
}

fresh_sqlite() {
  rm -f "$1"
  sqlite3 "$1" < examples/orders.sql
}

cat > "$DIR/orders.jif" <<SESSION
[Load]
ConvertType=JsonToTable
SourceFile=$DATA
DataItem=[]
Sublevel=2
MapColumns=1
Columns=1|2|3|4|7|8
SelectedColumnNames=order_id|placed|customer.name|customer.city|total|status
DestTable=ORDERS
LoadType=0
DestFields=ORDER_ID***|PLACED***|CUSTOMER_NAME***|CITY***|TOTAL***|STATUS***
ErrorsToAllow=0
SESSION

echo "SQLite:"
fresh_sqlite "$DIR/quillmar.db"
measure quillmar "$QUILLMAR" "session=$DIR/orders.jif" "logfile=$DIR/quillmar.log" dbtype=SQLite "database=$DIR/quillmar.db"
echo "  rows: $(sqlite3 "$DIR/quillmar.db" 'select count(*) from ORDERS')"
fresh_sqlite "$DIR/python.db"
measure python-json-sqlite3 python3 bench/import/python_import.py "$DATA" "$DIR/python.db"
echo "  rows: $(sqlite3 "$DIR/python.db" 'select count(*) from ORDERS')"
if [ -x "$FLOOR" ]; then
  printf '%-22s ' "sqlite-insert-floor"
  "$FLOOR" "$DIR/python.db" ORDERS "$DIR/floor.db" | tee "$DIR/floor.out"
  sed -n 's/.*: \([0-9]*\) rows\/s$/\1/p' "$DIR/floor.out" > "$DIR/sqlite-insert-floor.rate"
else
  echo "  (no $FLOOR: build with -DQUILLMAR_BUILD_BENCH=ON for SQLite's own insert rate)"
fi
if command -v sqlite-utils > /dev/null; then
  rm -f "$DIR/sqlite-utils.db"
  measure sqlite-utils sqlite-utils insert "$DIR/sqlite-utils.db" orders "$DATA" --nl --flatten
  echo "  rows: $(sqlite3 "$DIR/sqlite-utils.db" 'select count(*) from orders')"
else
  echo "  sqlite-utils is not installed (apt-get install sqlite-utils)"
fi

# The child path: one ORDER_ITEMS row per item of every order, with the
# order's id. Rates are orders read per second, as above.
cat > "$DIR/order_items.jif" <<SESSION
[Load]
ConvertType=JsonToTable
SourceFile=$DATA
DataItem=[]^*|items
Sublevel=1
MapColumns=1
Columns=1|5|6
SelectedColumnNames=^order_id|sku|qty
DestTable=ORDER_ITEMS
LoadType=0
DestFields=ORDER_ID***|SKU***|QTY***
ErrorsToAllow=0
SESSION
measure quillmar-items "$QUILLMAR" "session=$DIR/order_items.jif" "logfile=$DIR/quillmar-items.log" dbtype=SQLite \
  "database=$DIR/quillmar.db"
echo "  rows: $(sqlite3 "$DIR/quillmar.db" 'select count(*) from ORDER_ITEMS')"
fresh_sqlite "$DIR/python-items.db"
measure python-items python3 bench/import/python_import_items.py "$DATA" "$DIR/python-items.db"
echo "  rows: $(sqlite3 "$DIR/python-items.db" 'select count(*) from ORDER_ITEMS')"

ENVFILE=$ROOT/build/test-services/postgres.env
if [ -z "${QUILLMAR_PG_HOST:-}" ] && [ -f "$ENVFILE" ]; then
  set -a
  . "$ENVFILE"
  set +a
fi
# compare <quillmar label> <other labels...>: Quillmar's rate as a share of each.
compare() {
  own=$1
  shift
  [ -f "$DIR/$own.rate" ] || return 0
  for other in "$@"; do
    [ -f "$DIR/$other.rate" ] || continue
    printf '  %-22s %-22s %8.2f\n' "$own" "$other" \
      "$(python3 -c "print($(cat "$DIR/$own.rate") / max($(cat "$DIR/$other.rate"), 1))")"
  done
}

summary() {
  echo "Ratios (Quillmar's records/s divided by the other's):"
  compare quillmar python-json-sqlite3 sqlite-utils sqlite-insert-floor
  compare quillmar-items quillmar python-items
  compare quillmar-pg psql-copy-csv
}

if [ -z "${QUILLMAR_PG_HOST:-}" ]; then
  echo "PostgreSQL: skipped (no server settings)"
  summary
  exit 0
fi
echo "PostgreSQL:"
export PGPASSWORD="$QUILLMAR_PG_PASSWORD"
PSQL="psql -q -v ON_ERROR_STOP=1 -h $QUILLMAR_PG_HOST -p $QUILLMAR_PG_PORT -U $QUILLMAR_PG_USER -d $QUILLMAR_PG_DATABASE"
pg() { $PSQL "$@"; }
fresh_pg() {
  pg -c "set client_min_messages = warning; drop table if exists orders, order_items"
  pg -f examples/orders.sql
}
fresh_pg
measure quillmar-pg "$QUILLMAR" "session=$DIR/orders.jif" "logfile=$DIR/quillmar-pg.log" dbtype=PostgreSQL \
  "server=$QUILLMAR_PG_HOST" "port=$QUILLMAR_PG_PORT" "database=$QUILLMAR_PG_DATABASE" \
  "username=$QUILLMAR_PG_USER" "password=$QUILLMAR_PG_PASSWORD"
echo "  rows: $(pg -At -c 'select count(*) from orders')"
python3 - "$DATA" "$DIR/orders.csv" <<'PYTHON'
import csv, json, sys
with open(sys.argv[1], encoding="utf-8") as source, open(sys.argv[2], "w", newline="", encoding="utf-8") as target:
    out = csv.writer(target)
    for line in source:
        r = json.loads(line)
        c = r.get("customer") or {}
        out.writerow([r["order_id"], r["placed"], c.get("name"), c.get("city"), r["total"], r["status"]])
PYTHON
fresh_pg
measure psql-copy-csv $PSQL -c "\\copy orders from '$DIR/orders.csv' with (format csv)"
echo "  rows: $(pg -At -c 'select count(*) from orders')"
summary
