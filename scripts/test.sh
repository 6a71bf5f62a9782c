#!/usr/bin/env bash
# Sets everything up and runs every test: the test suite in a normal build and
# in a sanitizer build, then each fuzzer for a short bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/install-deps.sh"

cmake -S "$top" -B "$top/build" -G Ninja -DKOR9_WERROR=ON -DKOR9_BENCH=ON
ninja -C "$top/build" -j "$jobs"
(cd "$top/build" && ctest --output-on-failure -j "$jobs")

cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DKOR9_WERROR=ON -DKOR9_SANITIZE=ON
ninja -C "$top/build-sanitize" -j "$jobs"
(cd "$top/build-sanitize" && ctest --output-on-failure -j "$jobs")

if [ -x "$top/scripts/run-fuzzers.sh" ]; then
  "$top/scripts/run-fuzzers.sh" "${KOR9_FUZZ_SECONDS:-20}"
fi
