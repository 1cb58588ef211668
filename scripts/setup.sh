#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and is not there yet.
# Asks the package index only when something is missing, so a second run downloads nothing.
set -euo pipefail
# desktop-file-utils, appstream and strace: the checks of the installed program;
# dpkg-dev: dpkg-shlibdeps, which finds the Debian package's dependencies; lintian: the checks
# of that package (it brings man-db and groff, which render the manual page); xvfb, xauth,
# openbox, x11-utils and wmctrl: the window on a real X server with a window manager
# (tests/desktop); qt6-tools-dev and qt6-l10n-tools: the translation (lupdate, lrelease).
PACKAGES=(build-essential cmake ninja-build pkgconf qt6-base-dev qt6-tools-dev qt6-l10n-tools
          libgtest-dev libbenchmark-dev
          ca-certificates fonts-dejavu-core desktop-file-utils appstream dpkg-dev strace
          poppler-utils qt6-translations-l10n lintian xvfb xauth openbox x11-utils wmctrl)
if [ "$#" -gt 0 ]; then PACKAGES+=("$@"); fi
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
