#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the registry need.
# Safe to run again: it only asks apt for what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ make binutils lld
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libqt6sql6-sqlite libqt6sql6-psql libqt6svg6
  libgl-dev libsqlite3-dev
  postgresql libpq-dev
  fonts-dejavu-core fonts-liberation2
  poppler-utils
  libxlsxwriter-dev unzip python3-openpyxl
  qt6-translations-l10n
  lintian                       # the package test checks the .deb files with it
  xvfb dbus-daemon at-spi2-core python3-pyatspi   # the screen-reader test reads the windows through AT-SPI
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run as root (or install them with sudo apt-get install)." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
