#!/bin/sh
# Peak memory of whole imports by layout: the order records of
# import_bench.sh written in each layout (one object a line, pretty-printed
# objects, one array, {"data": [...]}) to files of the given sizes, each
# imported into SQLite by quillmar. Prints per file the records, the wall
# time, the rate and the peak resident memory, and checks the rows arrived.
#
#   bench/import/layout_memory.sh [megabytes...]      (default 250)
#
# QUILLMAR names the program (default build/src/quillmar). The files stay
# in QUILLMAR_BENCH_DIR (default /tmp/quillmar-import-bench) for later
# runs; they are large.
set -eu
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
QUILLMAR=${QUILLMAR:-$ROOT/build/src/quillmar}
DIR=${QUILLMAR_BENCH_DIR:-/tmp/quillmar-import-bench}
mkdir -p "$DIR"
[ $# -gt 0 ] || set -- 250

printf '%-7s %6s %10s %8s %10s %8s\n' layout MB records seconds records/s "peak MB"
for megabytes in "$@"; do
  for layout in lines pretty array data; do
    data=$DIR/orders-$layout-${megabytes}mb.json
    if [ ! -f "$data.records" ]; then
      python3 bench/import/generate_orders.py --megabytes "$megabytes" --layout "$layout" --output "$data" \
        | sed -n 's/.*: \([0-9]*\) records$/\1/p' > "$data.records"
    fi
    records=$(cat "$data.records")
    case $layout in
      data) item='{}|data' ;;
      *) item='[]' ;;
    esac
    cat > "$DIR/layout.jif" <<SESSION
[Load]
ConvertType=JsonToTable
SourceFile=$data
DataItem=$item
Sublevel=2
MapColumns=1
Columns=1|2|3|4|7|8
SelectedColumnNames=order_id|placed|customer.name|customer.city|total|status
DestTable=ORDERS
LoadType=0
DestFields=ORDER_ID***|PLACED***|CUSTOMER_NAME***|CITY***|TOTAL***|STATUS***
ErrorsToAllow=0
SESSION
    rm -f "$DIR/layout.db"
    sqlite3 "$DIR/layout.db" < examples/orders.sql
    /usr/bin/time -f "%e %M" -o "$DIR/time" "$QUILLMAR" "session=$DIR/layout.jif" "logfile=$DIR/layout.log" \
      dbtype=SQLite "database=$DIR/layout.db" > "$DIR/layout.out" 2>&1 || true
    read -r seconds kilobytes < "$DIR/time"
    rows=$(sqlite3 "$DIR/layout.db" 'select count(*) from ORDERS')
    printf '%-7s %6s %10s %8.1f %10s %8d\n' "$layout" "$(du -m "$data" | cut -f1)" "$rows" "$seconds" \
      "$(python3 -c "print(round($rows / max($seconds, 0.001)))")" $((kilobytes / 1024))
    if [ "$rows" != "$records" ]; then
      echo "  expected $records rows: see $DIR/layout.log"
    fi
  done
done
rm -f "$DIR/layout.db"
