#!/usr/bin/env bash
# Sets up what building the programs needs and starts the main program on a
# fresh copy of the sample data folder, so trying the system never changes
# the committed samples.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" --programs
cmake -S "$top" -B "$top/build" -G Ninja -DKOR9_TESTS=OFF >/dev/null
ninja -C "$top/build" >/dev/null
try="$top/build/try"
rm -rf "$try"
cp -R "$top/samples" "$try"
rm -f "$try/CMakeLists.txt" "$try"/*.cpp "$try"/*.h
cd "$try"
exec "$top/build/bin/kor9data"
