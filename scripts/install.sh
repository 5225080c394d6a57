#!/usr/bin/env bash
# Copies what the program delivers into the program folder. Archives, settings,
# the password file, the logo and attached files already there are never
# overwritten or deleted; only a password file from which no password can be
# read is replaced, and kept beside it under another name.
# Usage: install.sh <build folder> <program folder>
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
folder="$2"

# True when the file holds a value for Valore in section Accesso that the
# program decodes: as the program reads it (byte-order mark skipped, names in
# any case, blanks and control characters trimmed), at least one pair of
# digits, every pair hexadecimal (an odd last digit is ignored).
password_readable() {
  [[ -f "$1" && -r "$1" ]] || return 1
  LC_ALL=C awk '
    function trim(s) { gsub(/^[\001- ]+|[\001- ]+$/, "", s); return s }
    NR == 1 { sub(/^\357\273\277/, "") }
    { sub(/\r$/, ""); line = trim($0) }
    line ~ /^\[.*\]$/ { section = tolower(trim(substr(line, 2, length(line) - 2))) == "accesso"; next }
    section && !found && index(line, "=") > 1 {
      eq = index(line, "=")
      if (tolower(trim(substr(line, 1, eq - 1))) == "valore") { found = 1; value = trim(substr(line, eq + 1)) }
    }
    END {
      digits = int(length(value) / 2) * 2
      exit !(found && digits > 0 && substr(value, 1, digits) ~ /^[0-9A-Fa-f]+$/)
    }' "$1"
}

mkdir -p "$folder"
# Replace the executable through a new file, so a running copy keeps working.
install -m 0755 "$build/src/app/Bollavia" "$folder/.Bollavia.new"
mv -f "$folder/.Bollavia.new" "$folder/Bollavia"
if [[ -f "$build/src/app/Guida.pdf" ]]; then
  install -m 0644 "$build/src/app/Guida.pdf" "$folder/.Guida.pdf.new"
  mv -f "$folder/.Guida.pdf.new" "$folder/Guida.pdf"
fi
# The initial password on a first installation, and in place of a damaged
# password file, which would otherwise lock every user out.
password="$folder/unins000.dll"
if [[ -e "$password" || -L "$password" ]] && ! password_readable "$password"; then
  aside="$password.danneggiato"
  [[ -e "$aside" ]] && aside="$aside.$(date +%Y%m%d%H%M%S)"
  mv "$password" "$aside"
  echo "Il file della password era danneggiato: ripristinata la password iniziale (il vecchio file è in $(basename "$aside"))"
fi
if [[ ! -e "$password" ]]; then
  install -m 0644 "$here/data/unins000.dll" "$folder/.unins000.dll.new"
  mv -f "$folder/.unins000.dll.new" "$password"
fi
echo "Bollavia installato in $folder"
