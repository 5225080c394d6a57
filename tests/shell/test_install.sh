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
check "nothing set aside" test -z "$(find "$folder" -maxdepth 1 -name '*.danneggiato*')"

# A password file the program cannot read a password from locks everyone out:
# installing again puts the initial one in its place and keeps it aside.
damaged=(
  'garbage|\x00\x17MZ\xff\xfe garbage'
  'empty file|'
  'value not hexadecimal|[Accesso]\r\nValore=12XY\r\n'
  'empty value|[Accesso]\r\nValore=\r\n'
  'one digit only|[Accesso]\r\nValore=7\r\n'
  'key in another section|[Altro]\r\nValore=7624\r\n'
  'mark of another encoding|\xff\xfe[Accesso]\r\nValore=7624\r\n'
)
for c in "${damaged[@]}"; do
  what="${c%%|*}"
  rm -f "$folder"/unins000.dll*
  printf "${c#*|}" > "$folder/unins000.dll"
  cp "$folder/unins000.dll" "$work/damaged"
  bash "$src/scripts/install.sh" "$build" "$folder" >/dev/null
  check "$what: initial password file installed" cmp -s "$src/data/unins000.dll" "$folder/unins000.dll"
  check "$what: damaged file kept aside" cmp -s "$work/damaged" "$folder/unins000.dll.danneggiato"
done
# A second damaged file does not take the place of the first one set aside.
printf 'ancora rotto' > "$folder/unins000.dll"
bash "$src/scripts/install.sh" "$build" "$folder" >/dev/null
check "earlier damaged file still aside" cmp -s "$work/damaged" "$folder/unins000.dll.danneggiato"
check "second damaged file aside too" grep -qx 'ancora rotto' "$folder"/unins000.dll.danneggiato.*

# Forms the program reads are kept as they are.
readable=(
  'byte-order mark|\xef\xbb\xbf[Accesso]\r\nValore=7624BC9DBAF7CAB501008AE5F26D\r\n'
  'line feeds, other case, blanks|; nota\n[ accesso ]\n\t VALORE =  7624bc \n'
  'odd last digit ignored|[Setup]\r\nValore=XX\r\n[Accesso]\r\nValore=ABCDE'
)
for c in "${readable[@]}"; do
  what="${c%%|*}"
  rm -f "$folder"/unins000.dll*
  printf "${c#*|}" > "$folder/unins000.dll"
  cp "$folder/unins000.dll" "$work/readable"
  bash "$src/scripts/install.sh" "$build" "$folder" >/dev/null
  check "$what: password file kept" cmp -s "$work/readable" "$folder/unins000.dll"
  check "$what: nothing set aside" test ! -e "$folder/unins000.dll.danneggiato"
done

exit $((failures > 0))
