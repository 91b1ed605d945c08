#!/usr/bin/env bash
# Builds and runs the benchmarks, each in a process of its own so that none inherits another's memory.
# Usage: tools/bench.sh [PATTERN [GOOGLE BENCHMARK OPTION...]]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh release halvex-bench
bench=build/release/bin/halvex-bench

for name in $($bench --benchmark_list_tests --benchmark_filter="${1:-.}"); do
    $bench --benchmark_filter="^$name\$" "${@:2}" 2>&1 | grep -E '^[A-Za-z]+[^ ]* +[0-9.]+ [nmu]?s |ERROR'
done
