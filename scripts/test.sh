#!/usr/bin/env bash
# Installs what is missing, then runs the whole test suite headless twice (a
# normal build, and one with AddressSanitizer and UBSan) and every fuzz target
# for a bounded time. Runs as root in CI: the full-disk tests mount a tmpfs of
# their own and the permission tests drop to the user "nobody".
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

bash "$here/scripts/setup.sh" --tests
export QT_QPA_PLATFORM=offscreen

echo "== Build normale"
cmake -S "$here" -B "$here/build-ci" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build-ci"
(cd "$here/build-ci" && ctest --output-on-failure --timeout 600)

echo "== Build con AddressSanitizer e UBSan"
cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBOLLAVIA_SANITIZE=ON -DBOLLAVIA_BENCH=OFF >/dev/null
cmake --build "$here/build-asan"
(cd "$here/build-asan" && ctest --output-on-failure --timeout 900)

echo "== Fuzzing"
bash "$here/scripts/fuzz.sh" 20
