#!/usr/bin/env bash
# Copies what the program delivers into the program folder. Archives, settings,
# the password file, the logo and attached files already there are never
# overwritten or deleted.
# Usage: install.sh <build folder> <program folder>
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
folder="$2"

mkdir -p "$folder"
# Replace the executable through a new file, so a running copy keeps working.
install -m 0755 "$build/src/app/Bollavia" "$folder/.Bollavia.new"
mv -f "$folder/.Bollavia.new" "$folder/Bollavia"
if [[ -f "$build/src/app/Guida.pdf" ]]; then
  install -m 0644 "$build/src/app/Guida.pdf" "$folder/.Guida.pdf.new"
  mv -f "$folder/.Guida.pdf.new" "$folder/Guida.pdf"
fi
# The initial password, only on a first installation.
if [[ ! -e "$folder/unins000.dll" ]]; then
  install -m 0644 "$here/data/unins000.dll" "$folder/unins000.dll"
fi
echo "Bollavia installato in $folder"
