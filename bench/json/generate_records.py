#!/usr/bin/env python3
"""Writes a JSON Lines file of realistic nested records for the parser
benchmarks: order exports with customers, addresses, line items, tags,
timestamps, escapes and non-ASCII names. Deterministic for a given seed.
With --layout the records are written as pretty-printed objects one after
another ("pretty"), as one JSON array, a record a line ("array", also
--array), or as that array under the member data of one object ("data").
--megabytes stops once the file has that many MiB, whatever --records says.

    generate_records.py [--records N] [--megabytes M] [--output PATH]
                        [--layout lines|pretty|array|data] [--array]
"""
import argparse
import json
import os
import random

FIRST = ["Anna", "Jörg", "Zoë", "Li", "Mateo", "Søren", "Amélie", "Omar", "Yuki", "Петр", "李", "Chloé"]
LAST = ["Schmidt", "O'Neil", "García", "Nguyen", "Kowalski", "Müller", "Rossi", "Dubois", "中村", "Smith"]
CITIES = ["Köln", "São Paulo", "Zürich", "New York", "Kraków", "Malmö", "東京", "Lyon"]
PRODUCTS = ["Widget", "Gadget \"Pro\"", "Cable 2m", "Adapter/USB-C", "Lamp\tLED", "Desk", "Chair", "Notebook A5"]
TAGS = ["new", "vip", "returning", "priority", "gift", "wholesale", "b2b", "promo"]


def record(rng, index):
    items = [
        {
            "sku": f"SKU-{rng.randrange(100000):05d}",
            "name": rng.choice(PRODUCTS),
            "qty": rng.randrange(1, 20),
            "price": round(rng.uniform(0.5, 999.99), 2),
            "discount": rng.choice([None, 0.05, 0.1, 0.15]),
        }
        for _ in range(rng.randrange(1, 6))
    ]
    return {
        "id": index,
        "uuid": "%08x-%04x-%04x-%04x-%012x" % tuple(rng.getrandbits(b) for b in (32, 16, 16, 16, 48)),
        "created": "2024-%02d-%02dT%02d:%02d:%02d.%03dZ" % (
            rng.randrange(1, 13), rng.randrange(1, 29), rng.randrange(24),
            rng.randrange(60), rng.randrange(60), rng.randrange(1000)),
        "status": rng.choice(["open", "paid", "shipped", "cancelled"]),
        "paid": rng.random() < 0.7,
        "total": round(sum(i["qty"] * i["price"] for i in items), 2),
        "customer": {
            "name": f"{rng.choice(FIRST)} {rng.choice(LAST)}",
            "email": f"user{rng.randrange(10**6)}@example.com",
            "phone": None if rng.random() < 0.3 else "+49 %d %07d" % (rng.randrange(100, 999), rng.randrange(10**7)),
            "address": {
                "street": "%d %s Street" % (rng.randrange(1, 300), rng.choice(LAST)),
                "city": rng.choice(CITIES),
                "zip": "%05d" % rng.randrange(100000),
                "geo": {"lat": round(rng.uniform(-90, 90), 6), "lon": round(rng.uniform(-180, 180), 6)},
            },
        },
        "items": items,
        "shipping": {
            "method": rng.choice(["standard", "express", "pickup"]),
            "carrier": rng.choice(["DHL", "UPS", "La Poste", "DPD"]),
            "tracking": None if rng.random() < 0.2 else "TRK%012d" % rng.randrange(10**12),
            "eta": "2024-%02d-%02d" % (rng.randrange(1, 13), rng.randrange(1, 29)),
            "cost": round(rng.uniform(0, 49.99), 2),
        },
        "payment": {
            "method": rng.choice(["card", "invoice", "paypal", "sepa"]),
            "currency": rng.choice(["EUR", "USD", "GBP", "CHF"]),
            "last4": "%04d" % rng.randrange(10000),
            "authorized": rng.random() < 0.95,
            "reference": "PAY-%016x" % rng.getrandbits(64),
        },
        "channel": rng.choice(["web", "app", "phone", "marketplace"]),
        "tags": rng.sample(TAGS, rng.randrange(0, 4)),
        "note": rng.choice(["", "Leave at the door\nRing twice", "C:\\orders\\incoming", "Call before delivery"]),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--records", type=int, default=1_000_000)
    parser.add_argument("--output", default="/tmp/quillmar-bench/records.jsonl")
    parser.add_argument("--seed", type=int, default=20240101)
    parser.add_argument("--megabytes", type=int, default=0)
    parser.add_argument("--array", action="store_true", help="the layout array")
    parser.add_argument("--layout", choices=["lines", "pretty", "array", "data"], default="lines")
    args = parser.parse_args()
    layout = "array" if args.array else args.layout
    head, separator, tail = {"lines": ("", "\n", "\n"), "pretty": ("", "\n", "\n"),
                             "array": ("[\n", ",\n", "\n]\n"), "data": ('{"data": [\n', ",\n", "\n]}\n")}[layout]
    limit = args.megabytes * 1048576 if args.megabytes else None
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    rng = random.Random(args.seed)
    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        out.write(head)
        written = len(head)
        index = 1
        while index <= args.records if limit is None else written < limit:
            if index > 1:
                written += out.write(separator)
            if layout == "pretty":
                text = json.dumps(record(rng, index), ensure_ascii=False, indent=2)
            else:
                text = json.dumps(record(rng, index), ensure_ascii=False, separators=(",", ":"))
            written += len(text.encode("utf-8"))
            out.write(text)
            index += 1
        out.write(tail)


if __name__ == "__main__":
    main()
