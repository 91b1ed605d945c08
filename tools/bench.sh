#!/usr/bin/env bash
# Builds and runs the benchmarks. Arguments go to Google Benchmark, as in --benchmark_filter=Pack.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh release halvex-bench
exec build/release/bin/halvex-bench "$@"
