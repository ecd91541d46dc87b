"""The Google Benchmark suite under bench/: the rules and cards, run once and reported as they are."""

import json
import subprocess

from .process import MeasureError

RULES_AND_CARDS = "BM_(Deal|Draw|Judge|Find)"


def run_suite(programs, pattern=RULES_AND_CARDS):
    """{benchmark name: nanoseconds per iteration} (median of five repetitions)."""
    command = [str(programs.suite), f"--benchmark_filter={pattern}", "--benchmark_format=json",
               "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"]
    done = subprocess.run(command, env=programs.env(), capture_output=True, text=True)
    if done.returncode != 0:
        raise MeasureError("the benchmark suite failed: " + done.stderr.strip()[-400:])
    results = {}
    for entry in json.loads(done.stdout)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[entry["time_unit"]]
            results[entry["run_name"]] = entry["real_time"] * scale
    return results
