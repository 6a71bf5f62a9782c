#!/bin/sh
# Makes the README's pictures of a printed page and of a sheet of labels:
# the end-to-end tests print the sample letters and the sample labels to
# PDFs and leave page 1 of each as a small PNG among the build's artefacts;
# this copies them to docs/images.
# Usage: scripts/readme-image.sh [build folder, default build]
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
"$build/bin/kor9_e2e_tests" --gtest_filter='LineFeeds/SampleLettersToPdf.OneWholeLetterAPage/linefeedy'
cp "$build/artefacts/sample-letters-line-feed-y.png" "$here/docs/images/sample-letters-page-1.png"
"$build/bin/kor9_e2e_tests" --gtest_filter='LetterAndA4/KnownSheets.EverySampleLabelLandsInsideItsLabel/LABEL30'
cp "$build/artefacts/sample-labels-letter-30.png" "$here/docs/images/sample-labels-sheet-1.png"
