#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, skipping what is there.
# Usage: setup.sh [--tests]
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev
          fonts-liberation2 fonts-dejavu-core qt6-translations-l10n libxlsxwriter-dev pkgconf)
if [[ "${1:-}" == "--tests" ]]; then
  # clang and its runtime libraries build the fuzz targets (libFuzzer);
  # util-linux runs tests as an unprivileged user and in a mount namespace;
  # a spreadsheet program without a desktop opens the exported files headless;
# bindfs and sshfs give two mounts of one folder for the shared-folder tests,
# libfaketime a workstation whose clock runs ahead; a38 and xmllint judge the
# electronic invoices.
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils clang libclang-rt-14-dev util-linux
             libreoffice-calc-nogui locales
             bindfs fuse3 sshfs openssh-server openssh-client libfaketime
             python3-a38 libxml2-utils)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
  as_root=()
  if [[ $EUID -ne 0 ]]; then
    as_root=(sudo)
  fi
  echo "Installo: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The spreadsheet round trip runs under an Italian locale as well as C.UTF-8.
if [[ "${1:-}" == "--tests" ]] && ! locale -a 2>/dev/null | grep -qix 'it_IT.utf-\?8'; then
  as_root=()
  if [[ $EUID -ne 0 ]]; then
    as_root=(sudo)
  fi
  "${as_root[@]}" localedef -i it_IT -f UTF-8 it_IT.UTF-8
fi

