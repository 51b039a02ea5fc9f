#!/usr/bin/env python3
"""Baseline for the parser benchmarks: Python's json module parsing the same
JSON Lines file line by line, in MB of the UTF-8 file per second of CPU time (as Google Benchmark reports).

    python_json_rate.py [PATH]
"""
import json
import sys
import time


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/tmp/quillmar-bench/records.jsonl"
    with open(path, "rb") as f:
        data = f.read()
    lines = data.decode("utf-8").splitlines()
    start = time.process_time()
    for line in lines:
        json.loads(line)
    elapsed = time.process_time() - start
    print(f"{len(lines)} records, {len(data) / elapsed / 1e6:.1f} MB/s (json.loads per line)")


if __name__ == "__main__":
    main()
