#!/usr/bin/env python3
"""The import a user would otherwise write: read JSON Lines with the json
module, flatten the nested customer as the session does,
and insert with sqlite3's executemany in one transaction.

    python_import.py JSONL DATABASE
"""
import json
import sqlite3
import sys


def rows(path):
    with open(path, encoding="utf-8") as source:
        for line in source:
            record = json.loads(line)
            customer = record.get("customer") or {}
            yield (record.get("order_id"), record.get("placed"), customer.get("name"), customer.get("city"),
                   record.get("total"), record.get("status"))


def main():
    path, database = sys.argv[1], sys.argv[2]
    connection = sqlite3.connect(database)
    with connection:
        connection.executemany("insert into ORDERS values (?, ?, ?, ?, ?, ?)", rows(path))
    connection.close()


if __name__ == "__main__":
    main()
