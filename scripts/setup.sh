#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Packages already present are skipped; runs as root or through sudo.
set -euo pipefail

packages=(
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n
    qt6-charts-dev libqt6opengl6-dev
    gstreamer1.0-plugins-good xdg-utils
    fonts-liberation2 fonts-dejavu-core
    cmake ninja-build g++ pkgconf
    libxlsxwriter-dev libzip-dev libzint-dev
    clang libclang-rt-14-dev clang-format
    xvfb xdotool imagemagick poppler-utils
    desktop-file-utils appstream dpkg-dev file groff-base
    libreoffice-calc zbar-tools
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
