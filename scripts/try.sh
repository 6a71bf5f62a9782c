#!/usr/bin/env bash
# Sets everything up and starts the main program on the sample data folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DKOR9_TESTS=OFF >/dev/null
ninja -C "$top/build" kor9data kor9form >/dev/null
cd "$top/samples"
exec "$top/build/bin/kor9data"
