#!/usr/bin/env python3
"""Writes JSON Lines order records of the bundled example's shape (an order
id, a date, a nested customer, an array of items, a total, a status) for
the whole-import benchmark. Deterministic for a given seed.

    generate_orders.py [--records N] [--output PATH]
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
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    rng = random.Random(args.seed)
    with open(args.output, "w", encoding="utf-8") as out:
        for i in range(args.records):
            out.write(json.dumps(order(rng, 1_000_000 + i), ensure_ascii=False))
            out.write("\n")


if __name__ == "__main__":
    main()
