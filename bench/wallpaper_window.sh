#!/usr/bin/env bash
# The wallpaper settings window over a picture list of 100,000 entries on a 1920x1080 virtual
# X screen: the time to read the list, build the window, show it painted, and scroll it
# (bench/wallpaper_window_open.cpp), median of the runs. Goal: open in under 0.3 s.
# Usage: bench/wallpaper_window.sh [runs] [PICTURE.png]
# (builds wallpaper_window_open in build/ with the benchmarks on)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-7}
[ -f build/build.ninja ] || scripts/build release
cmake -S . -B build -DMORVANE_BENCH=ON >/dev/null
cmake --build build --target wallpaper_window_open -- -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/system" "$work/pics"
convert -size 640x400 plasma:fractal -quality 88 "$work/pics/photo.jpg"
python3 - "$work/home/piclist.dat" "$work/pics" <<'PY'
import sys
path, folder = sys.argv[1], sys.argv[2]
with open(path, 'w', newline='') as out:
    for i in range(100000):
        out.write(f'photo{i:06d}.jpg;640*400;{folder}/photo.jpg\r\n')
PY
export MORVANE_HOME=$work/home MORVANE_SYSTEM_DIR=$work/home/system LC_ALL=C
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$runs"); do
  shot=; [ "$i" = "$runs" ] && shot=${2:-}
  xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/bin/wallpaper_window_open $shot 2>/dev/null
done | tee "$work/runs.txt"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
printf 'median of %s runs: read %s ms, build %s ms, show until painted %s ms, read+build+show %s ms (goal: open < 300 ms)\n' \
  "$runs" "$(awk '{print $4}' "$work/runs.txt" | median)" "$(awk '{print $7}' "$work/runs.txt" | median)" \
  "$(awk '{print $10}' "$work/runs.txt" | median)" "$(awk '{print $4 + $7 + $10}' "$work/runs.txt" | median)"
