#!/usr/bin/env python3
"""Writes JSON Lines order records of the bundled example's shape (an order
id, a date, a nested customer, an array of items, a total, a status) for
the whole-import benchmark. Deterministic for a given seed.

    generate_orders.py [--records N | --megabytes M] [--layout L] [--output PATH]

Layouts: lines (one object a line, the default), pretty (pretty-printed
objects one after another), array (one array of all records) and data
(the array as the member "data" of one object: {"data": [...]}).
"""
import argparse
import json
import os
import random

NAMES = ["Ada Lovelace", "Alan Turing", "Grace Hopper", "Barbara Liskov", "Edsger Dijkstra", "Tim Berners-Lee",
         "Frances Allen", "Donald Knuth", "Margaret Hamilton", "Ken Thompson"]
CITIES = ["London", "Manchester", "New York", "Boston", "Austin", "Geneva", "Zürich", "Kraków"]
STATUSES = ["open", "shipped", "cancelled", "returned"]


def order(rng, order_id):
    items = [{"sku": f"QL-{rng.randrange(100, 999)}", "qty": rng.randrange(1, 12)}
             for _ in range(rng.randrange(1, 4))]
    return {
        "order_id": order_id,
        "placed": f"2026-{rng.randrange(1, 13):02d}-{rng.randrange(1, 29):02d} "
                  f"{rng.randrange(24):02d}:{rng.randrange(60):02d}:{rng.randrange(60):02d}",
        "customer": {"name": rng.choice(NAMES), "city": rng.choice(CITIES)},
        "items": items,
        "total": round(rng.uniform(1, 2000), 2),
        "status": rng.choice(STATUSES),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--records", type=int, default=1_000_000)
    parser.add_argument("--output", default="/tmp/quillmar-import-bench/orders.jsonl")
    parser.add_argument("--megabytes", type=float, help="write records until the file has this size instead")
    parser.add_argument("--layout", choices=["lines", "pretty", "array", "data"], default="lines")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    rng = random.Random(args.seed)
    limit = args.megabytes * 1048576 if args.megabytes else None
    opening, separator, closing = {
        "lines": ("", "\n", "\n"),
        "pretty": ("", "\n", "\n"),
        "array": ("[\n", ",\n", "\n]\n"),
        "data": ('{"data": [\n', ",\n", "\n]}\n"),
    }[args.layout]
    indent = 2 if args.layout == "pretty" else None
    written = 0
    with open(args.output, "w", encoding="utf-8") as out:
        out.write(opening)
        i = 0
        while (written < limit) if limit else (i < args.records):
            text = json.dumps(order(rng, 1_000_000 + i), ensure_ascii=False, indent=indent)
            if i > 0:
                out.write(separator)
            out.write(text)
            written += len(text.encode("utf-8")) + len(separator)
            i += 1
        out.write(closing)
    print(f"{args.output}: {i} records")


if __name__ == "__main__":
    main()
