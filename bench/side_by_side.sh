#!/usr/bin/env bash
# Runs one benchmark program of an older commit and of the working tree in the same run,
# alternating rounds, and prints each benchmark's median time old and new and their ratio.
# On a shared machine the absolute times drift; the ratio of two runs side by side does not.
#
#   bench/side_by_side.sh COMMIT BENCH [ROUNDS] [google-benchmark options...]
#   bench/side_by_side.sh main~3 opl_bench 5 --benchmark_filter=60s
#
# The old commit is exported with git archive into build-side/COMMIT-SHA/src and built there
# (Release, no tests); the working tree is built in build-side/new. Both builds are kept, so a
# second run rebuilds only what changed. QUENBO_SIDE_DIR moves the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { sed -n '2,12p' "$0"; exit 2; }
commit="$1"; bench="$2"; shift 2
rounds=5
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then rounds="$1"; shift; fi
sha="$(git rev-parse --short=12 "$commit^{commit}")"
side="${QUENBO_SIDE_DIR:-$PWD/build-side}"
old="$side/$sha"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
configure() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENBO_TESTS=OFF "${launcher[@]}" >/dev/null
  cmake --build "$2" -j "${QUENBO_SIDE_JOBS:-6}" --target "$bench" >/dev/null
}
if [ ! -d "$old/src" ]; then
  mkdir -p "$old/src"
  git archive "$sha" | tar -x -C "$old/src"
fi
configure "$old/src" "$old/build"
configure "$PWD" "$side/new"
results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
for ((i = 0; i < rounds; i++)); do
  for which in old new; do
    if [ "$which" = old ]; then program="$old/build/bench/$bench"; else program="$side/new/bench/$bench"; fi
    # JSON rather than CSV: the CSV reporter gives up on programs whose benchmarks carry
    # different counters.
    "$program" --benchmark_format=json "$@" 2>/dev/null >"$results/$which.$i.json" || true
  done
done
# Median real time per benchmark name, then the ratio old / new (above 1: the new one is faster).
python3 - "$results" "$rounds" <<'PY'
import glob, json, statistics, sys
folder, rounds = sys.argv[1], int(sys.argv[2])
times = {"old": {}, "new": {}}
units = {}
order = []
for which in times:
    for path in sorted(glob.glob(f"{folder}/{which}.*.json")):
        try:
            runs = json.load(open(path)).get("benchmarks", [])
        except ValueError:
            continue  # a program that failed before writing its report
        for run in runs:
            name = run["name"]
            if run.get("error_occurred") or run.get("run_type") == "aggregate":
                continue
            times[which].setdefault(name, []).append(float(run["real_time"]))
            units[name] = run.get("time_unit", "ns")
            if name not in order:
                order.append(name)
print(f"{'benchmark':48} {'old':>12} {'new':>12} {'unit':>4} {'old/new':>8}   ({rounds} rounds, median)")
for name in order:
    o, n = times["old"].get(name), times["new"].get(name)
    if not o or not n:
        continue
    mo, mn = statistics.median(o), statistics.median(n)
    print(f"{name:48} {mo:12.3f} {mn:12.3f} {units[name]:>4} {mo / mn:8.3f}")
PY
