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
if [[ $preset == asan ]]; then
    # The leak checker of this compiler misreads a thread-local block that lies 16 bytes past a page
    # boundary, and crashes on it. The OpenGL driver's shader compiler keeps such a block on the heap;
    # the plain software renderer runs shaders without that compiler, and its blocks are all set up at start.
    export GALLIUM_DRIVER=softpipe DRAW_USE_LLVM=0
fi
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:halt_on_error=1"
export UBSAN_OPTIONS=print_stacktrace=1
exec ctest --test-dir "build/$preset" --output-on-failure --no-tests=error --parallel "$(nproc)" "$@"
