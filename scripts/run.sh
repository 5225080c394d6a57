#!/usr/bin/env bash
# Builds a release, installs it into the program folder and starts it.
# Usage: run.sh [program folder]   (default: ~/Bollavia)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$HOME/Bollavia}"

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBOLLAVIA_TESTS=OFF -DBOLLAVIA_BENCH=OFF >/dev/null
cmake --build "$here/build-release"
bash "$here/scripts/install.sh" "$here/build-release" "$folder"
exec "$folder/Bollavia"
