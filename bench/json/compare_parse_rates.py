#!/usr/bin/env python3
"""Compares the parse-and-flatten rate of the JSON model with Python's json
module and simdjson on the same JSON Lines file, in one run. The machine may
be shared, so every rate is per second of process CPU time and the parsers
take turns: each round runs json_parse_bench's model and simdjson cases
(interleaved by Google Benchmark), then the Python baseline. Prints every
round and the median ratios.

    compare_parse_rates.py BENCH_BINARY [--file PATH] [--rounds N]
"""
import argparse
import json
import os
import statistics
import subprocess

from python_json_rate import load_lines, parse_and_flatten_rate

CASES = ["BM_ParseAndFlattenLines", "BM_ReadParseAndFlattenBytes", "BM_SimdjsonStreamParseAndFlatten"]


def run_bench(binary, path, repetitions):
    """Median bytes per CPU second of each case in one bench process."""
    env = dict(os.environ, QUILLMAR_BENCH_JSONL=path)
    output = subprocess.run(
        [binary, "--benchmark_filter=" + "|".join(CASES), "--benchmark_format=json",
         f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true"],
        env=env, check=True, capture_output=True, text=True).stdout
    rates = {}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("aggregate_name") == "median" and "error_occurred" not in entry:
            rates[entry["run_name"].split("/")[0]] = entry["bytes_per_second"]
    return rates


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--file", default="/tmp/quillmar-bench/records.jsonl")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--repetitions", type=int, default=3)
    args = parser.parse_args()
    size, lines = load_lines(args.file)
    print(f"{args.file}: {size / 1e6:.1f} MB, {len(lines)} records; MB/s of process CPU time")
    history = {name: [] for name in CASES + ["python"]}
    for number in range(1, args.rounds + 1):
        rates = run_bench(args.binary, args.file, args.repetitions)
        rates["python"], _ = parse_and_flatten_rate(size, lines)
        for name, rate in rates.items():
            history[name].append(rate)
        ratios = [f"{name} / {base} {rates[name] / rates[base]:.3f}"
                  for name in CASES[:2] for base in ("python", CASES[2]) if name in rates and base in rates]
        print(f"round {number}: " + ", ".join(f"{name} {rate / 1e6:.1f}" for name, rate in rates.items()), flush=True)
        print("    " + ", ".join(ratios), flush=True)
    medians = {name: statistics.median(values) for name, values in history.items() if values}
    print("medians: " + ", ".join(f"{name} {rate / 1e6:.1f}" for name, rate in medians.items()))
    python = medians["python"]
    for name in CASES[:2]:
        if name in medians:
            print(f"{name} / python: {medians[name] / python:.2f}")
    simdjson = medians.get("BM_SimdjsonStreamParseAndFlatten")
    if simdjson:
        for name in CASES[:2]:
            if name in medians:
                print(f"{name} / simdjson: {medians[name] / simdjson:.3f}")


if __name__ == "__main__":
    main()
