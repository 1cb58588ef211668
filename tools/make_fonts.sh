#!/usr/bin/env bash
# Fills data/fonts from Debian's font packages. Open Sans (fonts-open-sans, Apache-2.0) stands in
# for Segoe UI; a few colour emoji of Noto Color Emoji (fonts-noto-color-emoji, OFL-1.1) draw
# the pictographs of the interface (🌙); a subset of Symbola (fonts-symbola, free for any use)
# draws the symbols Open Sans lacks (● → ⅓ ...). The subsets keep their fonts' own timestamps, so
# the same packages give the same bytes. Needs those three packages and python3-fonttools.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/data/fonts"
fonts=/usr/share/fonts/truetype
subset() { /usr/bin/python3 -m fontTools.subset "$1" --output-file="$out/$2" --unicodes="$3" "${@:4}"; }
mkdir -p "$out"
for face in Regular Bold Italic BoldItalic; do
    cp "$fonts/open-sans/OpenSans-$face.ttf" "$out/"
done
cp /usr/share/common-licenses/Apache-2.0 "$out/LICENSE-OpenSans.txt"
# Moon, sun, globes, wind, lightning, magnifier, pin, disk, clipboard, charts, tick, cross, warning.
subset "$fonts/noto/NotoColorEmoji.ttf" NotoColorEmoji-subset.ttf \
    "U+1F319,U+2600,U+1F30D-1F310,U+1F32C,U+1F4A8,U+26A1,U+1F50D,U+1F4CD,U+1F4BE,U+1F4CB,U+1F4C8-1F4CA,U+2705,U+274C,U+26A0"
awk '/^License: *SIL-1.1/{f=1;next} f&&/^License:/{f=0} f' \
    /usr/share/doc/fonts-noto-color-emoji/copyright | sed 's/^ //; s/^\.$//' |
    { printf 'Noto Color Emoji (NotoColorEmoji-subset.ttf is a subset of it)\nCopyright 2013-2017 Google Inc.\n\n'; cat; } \
    > "$out/LICENSE-NotoColorEmoji.txt"
# Geometric shapes, arrows, number forms, miscellaneous symbols, dingbats and a few pictographs.
subset "$fonts/ancient-scripts/Symbola_hint.ttf" Symbola-subset.ttf \
    "U+2022,U+2150-215F,U+2190-21FF,U+25A0-25FF,U+2600-26FF,U+2700-27BF,U+1F319,U+1F30D-1F310,U+1F4A8,U+1F4BE,U+1F4C8-1F4CD,U+1F50D" \
    --no-hinting
