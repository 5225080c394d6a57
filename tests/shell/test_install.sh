#!/usr/bin/env bash
# Installing replaces what the program delivers and nothing of the user's.
# Usage: test_install.sh <source folder>
set -u
src="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # description, command...
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

build="$work/build"
folder="$work/Programma con spazi"
mkdir -p "$build/src/app"
printf 'new executable' > "$build/src/app/Bollavia"
printf 'new guide' > "$build/src/app/Guida.pdf"

# First installation: the initial password file comes with it.
bash "$src/scripts/install.sh" "$build" "$folder" >/dev/null
check "executable installed" grep -q 'new executable' "$folder/Bollavia"
check "executable runnable" test -x "$folder/Bollavia"
check "guide installed" grep -q 'new guide' "$folder/Guida.pdf"
check "initial password file installed" cmp -s "$src/data/unins000.dll" "$folder/unins000.dll"

# The user's files meanwhile.
printf '[Accesso]\r\nValore=ABCD\r\n' > "$folder/unins000.dll"
for f in Clienti.pro Magazzino.pro 2026.ddt Numerazione.ini Logo.bmp; do printf 'user %s' "$f" > "$folder/$f"; done
mkdir -p "$folder/Documenti_Allegati"
printf 'attached' > "$folder/Documenti_Allegati/contratto.pdf"

# Installing again replaces only what the program delivers.
printf 'newer executable' > "$build/src/app/Bollavia"
printf 'newer guide' > "$build/src/app/Guida.pdf"
bash "$src/scripts/install.sh" "$build" "$folder" >/dev/null
check "executable replaced" grep -q 'newer executable' "$folder/Bollavia"
check "guide replaced" grep -q 'newer guide' "$folder/Guida.pdf"
check "password file kept" grep -q 'Valore=ABCD' "$folder/unins000.dll"
for f in Clienti.pro Magazzino.pro 2026.ddt Numerazione.ini Logo.bmp; do
  check "$f kept" grep -q "user $f" "$folder/$f"
done
check "attached file kept" grep -q 'attached' "$folder/Documenti_Allegati/contratto.pdf"
check "no temporary file left" test -z "$(find "$folder" -maxdepth 1 -name '.*.new')"

exit $((failures > 0))
