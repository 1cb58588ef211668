#!/usr/bin/env bash
# The manual page against the program: every option that --help lists is described in the
# page, and the page renders without a warning.
#
# Usage: manual_page_test.sh <program> <manual page source>
set -euo pipefail
program="$1" page="$2"

fail() { echo "FAIL: $*" >&2; exit 1; }

help="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)" ||
    fail "--help exited with $?"
# "--name" anywhere in the help, and "-x" where it stands alone ("-h, --help").
mapfile -t options < <({
    grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help"
    grep -oE -- '(^|[[:space:]])-[a-zA-Z]([,[:space:]]|$)' <<<"$help" | tr -d ' ,\t'
} | sort -u)
[ "${#options[@]}" -ge 3 ] || fail "found only ${#options[@]} options in --help: $help"

missing=()
for option in "${options[@]}"; do
    # The page writes each hyphen as "\-"; the name must end there ("--top", not "--topics").
    escaped="$(sed 's/-/\\\\-/g' <<<"$option")"
    grep -qE -- "$escaped"'([^a-z0-9\\]|\\[^-]|$)' "$page" || missing+=("$option")
done
[ "${#missing[@]}" -eq 0 ] || fail "options of --help missing from $page: ${missing[*]}"
echo "the page describes all ${#options[@]} options: ${options[*]}"

# groff's own warnings (-ww), as man --warnings shows them.
warnings="$(groff -man -ww -z -Tutf8 "$page" 2>&1)"
[ -z "$warnings" ] || fail "the page renders with warnings: $warnings"
