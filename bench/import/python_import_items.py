#!/usr/bin/env python3
"""The child-table import a user would otherwise write: read JSON Lines with
the json module, one row per element of each order's items beside the
order's id, and insert with sqlite3's executemany in one transaction.

    python_import_items.py JSONL DATABASE
"""
import json
import sqlite3
import sys


def rows(path):
    with open(path, encoding="utf-8") as source:
        for line in source:
            record = json.loads(line)
            for item in record.get("items") or []:
                yield (record.get("order_id"), item.get("sku"), item.get("qty"))


def main():
    path, database = sys.argv[1], sys.argv[2]
    connection = sqlite3.connect(database)
    with connection:
        connection.executemany("insert into ORDER_ITEMS values (?, ?, ?)", rows(path))
    connection.close()


if __name__ == "__main__":
    main()
