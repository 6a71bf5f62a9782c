#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz and runs each for a
# bounded time: scripts/run-fuzzers.sh [seconds-per-target] (default 20).
# Findings are left in build-fuzz/findings/<target>/; the script fails if any.
set -eu
seconds=${1:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
targets="fuzz_display_screen:8192 fuzz_print_form:16384 fuzz_data_file_header:512 fuzz_mbf:16 fuzz_number_value:96 fuzz_settings_file:512 fuzz_serial_setup:128 fuzz_print_form_interpreter:4096 fuzz_csv_import:4096 fuzz_form_text:16384 fuzz_printed_pages:8192 fuzz_demo_script:4096 fuzz_sort_records:4096 fuzz_kor9_conf:4096 fuzz_trusted_list:4096 fuzz_kor9sqlite:4096"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKOR9_FUZZ=ON -DKOR9_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
names=$(for t in $targets; do printf '%s ' "${t%%:*}"; done)
# shellcheck disable=SC2086
ninja -C "$build" $names

failed=0
for t in $targets; do
  name=${t%%:*}
  max_len=${t##*:}
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  if [ -d "$root/fuzz/seeds/$name" ]; then cp -n "$root/fuzz/seeds/$name"/* "$corpus"/ 2>/dev/null || true; fi
  echo "== $name: $seconds s, max_len $max_len"
  if ! "$build/fuzz/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=5 -rss_limit_mb=1024 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" 2>"$build/$name.log"; then
    failed=1
    echo "   FAILED: see $build/$name.log and $findings/"
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$name.log" | sed 's/^/   /' || true
done
exit "$failed"
