#!/bin/sh
# Makes the README's picture of a printed page: the end-to-end test prints
# the sample letters to a PDF and leaves page 1 as a small PNG among the
# build's artefacts; this copies it to docs/images.
# Usage: scripts/readme-image.sh [build folder, default build]
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
"$build/bin/kor9_e2e_tests" --gtest_filter='LineFeeds/SampleLettersToPdf.OneWholeLetterAPage/linefeedy'
cp "$build/artefacts/sample-letters-line-feed-y.png" "$here/docs/images/sample-letters-page-1.png"
