#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite headless.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

bash "$here/scripts/setup.sh" --tests
cmake -S "$here" -B "$here/build-ci" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build-ci"
export QT_QPA_PLATFORM=offscreen
cd "$here/build-ci"
ctest --output-on-failure --timeout 600
