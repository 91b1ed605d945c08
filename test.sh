#!/usr/bin/env bash
# Builds and runs every test. A test that needs windows starts a virtual display of its own.
# Usage: ./test.sh [release|asan|tsan] [CTEST OPTION...]
set -euo pipefail
cd "$(dirname "$0")"
preset=release
if [[ ${1:-} =~ ^(release|asan|tsan)$ ]]; then
    preset=$1
    shift
fi

tools/build.sh "$preset"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:halt_on_error=1"
export UBSAN_OPTIONS=print_stacktrace=1
exec ctest --test-dir "build/$preset" --output-on-failure --no-tests=error --parallel "$(nproc)" "$@"
