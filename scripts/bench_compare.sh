#!/usr/bin/env bash
# Measures two builds' benchmarks side by side: the same benchmark programs of an old and a new
# build, run in alternating rounds (old, new, old, new …) so that a busy machine weighs on both
# alike, then the median of each benchmark's rounds and the change from old to new.
#   bash scripts/bench_compare.sh OLD_BUILD NEW_BUILD [ROUNDS] [FILTER]
# Both builds need -DSOFFIORA_BENCH=ON (a Release build measures what users run).
set -euo pipefail
old="$1"; new="$2"; rounds="${3:-5}"; filter="${4:-.}"
out="$(mktemp -d)"
export QT_QPA_PLATFORM=offscreen
for program in "$new"/bench_*; do
    [[ -f "$program" && -x "$program" ]] || continue # the build's folders
    name="$(basename "$program")"
    [[ -f "$old/$name" && -x "$old/$name" ]] || { echo "$name: not in $old, skipped" >&2; continue; }
    for round in $(seq "$rounds"); do
        for side in old new; do
            dir="$old"; [[ $side == new ]] && dir="$new"
            "$dir/$name" --benchmark_filter="$filter" --benchmark_format=json \
                >"$out/$name.$side.$round.json" 2>/dev/null
        done
    done
done
python3 - "$out" <<'PY'
import glob, json, os, statistics, sys
out = sys.argv[1]
times = {}
for path in glob.glob(os.path.join(out, "*.json")):
    side = path.rsplit(".", 3)[1]
    with open(path) as f:
        try:
            run = json.load(f)
        except ValueError: # a program with no benchmark the filter keeps writes nothing
            continue
        for b in run.get("benchmarks", []):
            # A benchmark of repeats that reports its aggregates only gives its median.
            name = b["name"]
            if b.get("run_type", "iteration") != "iteration":
                if b.get("aggregate_name") != "median":
                    continue
                name = name.removesuffix("_median")
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
            times.setdefault(name, {"old": [], "new": []})[side].append(b["real_time"] * scale)
print(f"{'benchmark':60} {'old median':>14} {'new median':>14} {'change':>8}")
for name in sorted(times):
    o, n = times[name]["old"], times[name]["new"]
    if not o or not n:
        continue
    mo, mn = statistics.median(o), statistics.median(n)
    print(f"{name:60} {mo/1e3:12.1f}us {mn/1e3:12.1f}us {100*(mn-mo)/mo:+7.1f}%")
PY
rm -rf "$out"
