#!/usr/bin/env bash
# Renders the desktop icon sizes from assets/logo.svg into assets/icons/ (committed, like
# data/logo.png, so a build needs no SVG renderer). Needs rsvg-convert (Debian librsvg2-bin).
# Run again after changing the logo.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for size in 16 24 32 48 64 128 256 512; do
    rsvg-convert --width="$size" --height="$size" --format=png \
        --output="$here/assets/icons/soffiora-$size.png" "$here/assets/logo.svg"
done
