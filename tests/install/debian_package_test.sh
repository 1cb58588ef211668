#!/usr/bin/env bash
# The Debian package: cpack -G DEB from the build folder into a temporary folder, then lintian
# on it, which must report no error and no warning (the package's own overrides aside), and
# what lintian cannot know: Open Sans comes from fonts-open-sans, and the changelog's latest
# entry is the package's version. Skipped (77) where lintian is not installed.
#
# Usage: debian_package_test.sh <cpack> <build folder> <version>
set -euo pipefail
cpack="$1" build="$2" version="$3"

fail() { echo "FAIL: $*" >&2; exit 1; }

command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit 77; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$cpack" -G DEB -B "$tmp" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log" >&2; fail "cpack exited with $?"; }
debs=("$tmp"/soffiora_*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"
deb="${debs[0]}"

# --- What lintian cannot know. ---
dpkg-deb -f "$deb" Version | grep -qx "$version" || fail "the package's version is not $version"
dpkg-deb -f "$deb" Depends | grep -qE '(^|, )fonts-open-sans(,|$| )' ||
    fail "the package does not depend on fonts-open-sans"
dpkg-deb -c "$deb" >"$tmp/contents"
for style in Regular Bold Italic BoldItalic; do
    grep -qF "./usr/share/soffiora/fonts/OpenSans-$style.ttf -> ../../fonts/truetype/open-sans/OpenSans-$style.ttf" \
        "$tmp/contents" || fail "OpenSans-$style.ttf is not a link to fonts-open-sans"
done
grep -qF ./usr/share/soffiora/fonts/Symbola-subset.ttf "$tmp/contents" ||
    fail "the package lost the fonts that no Debian package holds"
mkdir "$tmp/root"
dpkg-deb -x "$deb" "$tmp/root"
latest="$(zcat "$tmp/root/usr/share/doc/soffiora/changelog.gz" | sed -n '1s/^soffiora (\([^)]*\)).*/\1/p')"
[ "$latest" = "$version" ] || fail "the changelog's latest entry is '$latest', not $version"

# --- lintian: no error, no warning; info and pedantic notes are shown, not counted. ---
status=0
lintian --fail-on error,warning --display-info "$deb" \
    >"$tmp/lintian.log" 2>&1 || status=$?
cat "$tmp/lintian.log"
[ "$status" = 0 ] || fail "lintian exited with $status on $(basename "$deb")"
echo "lintian: no error or warning on $(basename "$deb")"
