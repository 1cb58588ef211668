#!/usr/bin/env bash
# The installed program: cmake --install into a temporary prefix, the validators on the
# installed desktop entry and metainfo, the command line without a display, then the program
# started offscreen from the read-only prefix with a temporary HOME. It must show its window,
# read its data from the prefix and write nothing outside that HOME.
#
# Usage: installed_program_test.sh <cmake> <build folder> <version> <application id>
set -euo pipefail
cmake="$1" build="$2" version="$3" app_id="$4"

fail() { echo "FAIL: $*" >&2; exit 1; }

tmp="$(mktemp -d)"
cleanup() { chmod -R u+w "$tmp" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
prefix="$tmp/prefix" home="$tmp/home" work="$tmp/work"
mkdir -p "$home" "$work"

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/bin/soffiora"

# --- Layout. ---
[ -x "$program" ] || fail "no executable $program"
for f in comuni_italia.csv world_countries.json logo.png regioni.json fonts/OpenSans-Regular.ttf; do
    [ -f "$prefix/share/soffiora/$f" ] || fail "share/soffiora/$f not installed"
done
desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
# The manual page and the changelog, compressed; the copyright file beside the READMEs.
for f in man/man1/soffiora.1.gz doc/soffiora/changelog.gz; do
    gzip -t "$prefix/share/$f" 2>/dev/null || fail "share/$f is missing or not gzip"
done
[ -f "$prefix/share/doc/soffiora/copyright" ] || fail "no copyright file"
# Each PNG icon is as large as its folder says (width and height from the PNG header).
for size in 16 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "no ${size}px icon"
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "${size}px icon is ${w}x${h}"
done

# --- The installed files agree with each other and pass the validators. ---
grep -qx "Exec=soffiora" "$desktop" || fail "the desktop entry does not start soffiora"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's icon is not $app_id"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "no metainfo release $version"
# desktop-file-validate prints its hints too (and still exits with 0): none is welcome.
validation="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
appstreamcli validate --no-net "$metainfo"

# --- The command line needs no display. ---
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out="$("${nodisplay[@]}" "$program" --version)" || fail "--version exited with $?"
[ "$out" = "soffiora $version" ] || fail "--version printed '$out'"
out="$("${nodisplay[@]}" "$program" --help)" || fail "--help exited with $?"
grep -q -- "--offline" <<<"$out" || fail "--help does not list --offline"
status=0
"${nodisplay[@]}" "$program" --no-such-option >"$tmp/out" 2>"$tmp/err" || status=$?
[ "$status" = 2 ] || fail "an unknown option exited with $status, not 2"
[ ! -s "$tmp/out" ] || fail "an unknown option wrote to standard output"
grep -q -- "--no-such-option" "$tmp/err" || fail "the message does not name the unknown option"

# --- Started from a read-only prefix with a fresh HOME. ---
snapshot() { find "$1" -printf '%p %y %s %m %T@\n' | sort; }
chmod -R a-w "$prefix"
snapshot "$prefix" >"$tmp/prefix.before"

# A clean user: HOME and the XDG folders under it only. --offline keeps every endpoint out of
# reach, so nothing leaves this machine. SOFFIORA_QUIT_AFTER_START_MS ends the program a moment
# after its window is shown, with status 0 only when the window is shown then.
run_installed() {
    (cd "$work" && env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
        -u XDG_CONFIG_DIRS -u XDG_DATA_DIRS -u DISPLAY -u WAYLAND_DISPLAY \
        HOME="$home" XDG_RUNTIME_DIR="$home/.runtime" QT_QPA_PLATFORM=offscreen \
        SOFFIORA_QUIT_AFTER_START_MS=1500 "$@")
}
mkdir -m 700 "$home/.runtime"
# A world-outlines download from an earlier run, in the standard cache folder: read instead of
# the shipped file, which shows the program looks for its downloads there.
mkdir -p "$home/.cache/orlume/soffiora"
cp "$prefix/share/soffiora/world_countries.json" "$home/.cache/orlume/soffiora/"
chmod u+w "$home/.cache/orlume/soffiora/world_countries.json"

status=0
run_installed "$program" --offline >"$tmp/run.out" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$tmp/run.out" >&2; fail "the installed program exited with $status"; }

# The same start under strace: every file the program creates or opens for writing lies under
# HOME (or is a device or a process file), and its data come from the prefix. LeakSanitizer
# cannot run under a tracer, so leaks are left to the run above.
if command -v strace >/dev/null && strace -f -o /dev/null true 2>/dev/null; then
    trace="$tmp/trace"
    status=0
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" run_installed strace -f -qq -o "$trace" \
        -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,truncate,rmdir \
        -e status=successful "$program" --offline >"$tmp/trace.out" 2>&1 || status=$?
    [ "$status" = 0 ] || { cat "$tmp/trace.out" >&2; fail "the traced program exited with $status"; }
    grep -q "\"$prefix/bin/../share/soffiora/comuni_italia.csv\"\|\"$prefix/share/soffiora/comuni_italia.csv\"" "$trace" ||
        fail "the program did not read its location table from the prefix"
    grep -q "\"$home/.cache/orlume/soffiora/world_countries.json\", O_RDONLY" "$trace" ||
        fail "the program did not read the world outlines from the user's cache folder"
    # Writes: open/openat with a write mode, and every call that makes, moves or removes.
    grep -E 'open(at)?\(.*O_(WRONLY|RDWR|CREAT)|(creat|mkdir|mkdirat|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|truncate|rmdir)\(' \
        "$trace" | grep -oE '"[^"]*"' | tr -d '"' | sort -u >"$tmp/written" || true
    while IFS= read -r path; do
        case "$path" in
        "$home"/*|/dev/*|/proc/*|/sys/*) ;;
        /*) fail "the program wrote outside HOME: $path" ;;
        *) fail "the program wrote a relative path in its working folder: $path" ;;
        esac
    done <"$tmp/written"
    echo "traced writes, all under HOME: $(wc -l <"$tmp/written")"
else
    echo "strace cannot trace here: checking the prefix and the working folder only"
fi

snapshot "$prefix" >"$tmp/prefix.after"
diff -u "$tmp/prefix.before" "$tmp/prefix.after" || fail "the program changed its prefix"
[ -z "$(ls -A "$work")" ] || fail "the program wrote into its working folder: $(ls -A "$work")"
echo "files under HOME after the runs:"
(cd "$home" && find . -type f | sort)
