#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the fuzzers need;
# with --programs only those that building the programs needs.
set -euo pipefail
# Printed pages are drawn with cairo in DejaVu Sans Mono and sent to print
# queues through libcups; the SQLite extension is built on sqlite3ext.h.
packages=(cmake ninja-build g++ pkg-config libncurses-dev libcairo2-dev libfontconfig-dev
  fonts-dejavu-core libcups2-dev libsqlite3-dev)
if [ "${1:-}" != "--programs" ]; then
  packages+=(libvterm-dev libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev
    groff-base man-db
    # loadkeys, to check the Linux console keymap.
    kbd
    # Reading printed PDFs back, a local print service with a test queue, and
    # the yardstick of the printing benchmark; the sqlite3 shell loads the
    # extension in its tests, and sqlite3 and mlr are yardsticks of the
    # start-up and CSV benchmarks.
    poppler-utils cups enscript ghostscript sqlite3 miller
    # The Debian package: cpack finds its binaries with file and their
    # run-time dependencies with dpkg-shlibdeps; lintian checks the package
    # against Debian's rules.
    dpkg-dev file lintian)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
# Through env: sudo would drop a variable set in front of it.
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
