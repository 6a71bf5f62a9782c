#!/usr/bin/env bash
# Sets everything up and runs every test: the test suite in a normal build and
# in a sanitizer build, then each fuzzer for a short bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/install-deps.sh"

# The code is kept in the repository's format.
(cd "$top" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror)

passed=0
failed=0
# Builds one configuration and runs its tests, counting what ctest reports.
run_suite() {
  local build=$1
  shift
  # KOR9_TESTS by name: scripts/try.sh leaves it off in the cache of build/.
  cmake -S "$top" -B "$build" -G Ninja -DKOR9_WERROR=ON -DKOR9_TESTS=ON "$@"
  ninja -C "$build" -j "$jobs"
  local log="$build/ctest.log"
  local status=0
  (cd "$build" && ctest --output-on-failure -j "$jobs") 2>&1 | tee "$log" || status=$?
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$summary" ]; then
    echo "no test summary from $build"
    exit 1
  fi
  local total bad
  bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$summary")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  if [ "$status" -ne 0 ] || [ "$bad" -ne 0 ]; then
    echo "tests: $passed passed, $failed failed"
    exit 1
  fi
}

run_suite "$top/build" -DKOR9_BENCH=ON
run_suite "$top/build-sanitize" -DKOR9_SANITIZE=ON
"$top/scripts/run-fuzzers.sh" "${KOR9_FUZZ_SECONDS:-20}"
echo "tests: $passed passed, $failed failed"
