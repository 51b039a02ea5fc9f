#!/usr/bin/env python3
"""Baseline for the parser benchmarks: Python's json module parsing each
line of the same JSON Lines file and visiting every member name and leaf
text, as json_parse_bench's BM_ParseAndFlattenLines does. Rates are MB of
the UTF-8 file per second of process CPU time (as Google Benchmark reports
with MeasureProcessCPUTime).

    python_json_rate.py [PATH]
"""
import json
import sys
import time


def flatten(record):
    """Characters of every member name and leaf text of one record."""
    characters = 0
    pending = [record]
    while pending:
        value = pending.pop()
        if type(value) is dict:
            for name, member in value.items():
                characters += len(name)
                pending.append(member)
        elif type(value) is list:
            pending.extend(value)
        elif type(value) is str:
            characters += len(value)
        else:
            characters += len(str(value))
    return characters


def load_lines(path):
    """The file's size in bytes and its decoded non-empty lines."""
    with open(path, "rb") as f:
        data = f.read()
    return len(data), [line for line in data.decode("utf-8").split("\n") if line]


def parse_and_flatten_rate(size, lines):
    """Bytes per CPU second of json.loads and flatten over all lines."""
    start = time.process_time()
    characters = 0
    for line in lines:
        characters += flatten(json.loads(line))
    elapsed = time.process_time() - start
    return size / elapsed, characters


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/tmp/quillmar-bench/records.jsonl"
    size, lines = load_lines(path)
    rate, _ = parse_and_flatten_rate(size, lines)
    print(f"{len(lines)} records, {rate / 1e6:.1f} MB/s (json.loads and flatten per line)")


if __name__ == "__main__":
    main()
