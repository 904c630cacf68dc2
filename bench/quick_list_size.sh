#!/usr/bin/env bash
# Whole-process comparison: what the length of piclist.dat adds to `morvane -Q` on a 1920x1080
# virtual screen. Program folders with 1 and with 100,000 entries (every entry names the same
# small photo), run in turn round after round, for each program given. Reports for each the
# median wall time, CPU time (user + system) and peak resident memory, and the median difference
# to the 1-entry list of the runs made side by side.
# Goal: 100,000 entries within 0.1 s and 15 MB of one entry.
# Usage: [BIN=path/to/morvane] [BEFORE=path/to/other/morvane] bench/quick_list_size.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-7}
bin=${BIN:-$root/build/bin/morvane}
[ -x "$bin" ] || { echo "build first: scripts/build release" >&2; exit 1; }
programs=("after=$bin")
[ -n "${BEFORE:-}" ] && programs=("before=$BEFORE" "${programs[@]}")
command -v convert >/dev/null && [ -x /usr/bin/time ] || { echo "needs imagemagick and time" >&2; exit 1; }

. "$root/bench/private_x.sh"

convert -size 1600x1000 plasma:fractal -quality 88 "$work/photo.jpg"
for n in 1 100000; do
  home=$work/list$n
  mkdir -p "$home/system"
  python3 - "$home/piclist.dat" "$n" "$work/photo.jpg" <<'PY'
import sys
path, n, photo = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(path, 'w', newline='') as out:
    for i in range(n):
        out.write(f'photo{i:06d}.jpg;1600*1000;{photo}\r\n')
PY
  printf '[General Options]\r\nOptionShowIcon=1\r\nCurrentImageIndex=-1\r\n' >"$home/settings.ini"
done

measure() { # prints "wall_s cpu_s peak_kB"
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%e %U %S %M' -o "$work/t" "$@" >/dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" '{printf "%.4f %.3f %d\n", e - s, $2 + $3, $4}' "$work/t"
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

for round in $(seq "$rounds"); do
  for p in "${programs[@]}"; do
    name=${p%%=*} prog=${p#*=}
    for n in 1 100000; do
      home=$work/list$n
      sed -i 's/^CurrentImageIndex=.*/CurrentImageIndex=-1\r/' "$home/settings.ini"
      MORVANE_HOME=$home MORVANE_SYSTEM_DIR=$home/system measure "$prog" -Q >>"$work/$name-$n.txt"
    done
  done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %8s %8s %8s %8s %10s %10s\n' program entries wall_s cpu_s RSS_MB dwall_s dRSS_MB
for p in "${programs[@]}"; do
  name=${p%%=*}
  for n in 1 100000; do
    f=$work/$name-$n.txt
    w=$(cut -d' ' -f1 "$f" | median) c=$(cut -d' ' -f2 "$f" | median) m=$(cut -d' ' -f3 "$f" | median)
    dw=$(paste -d' ' "$work/$name-1.txt" "$f" | awk '{print $4 - $1}' | median)
    dm=$(paste -d' ' "$work/$name-1.txt" "$f" | awk '{print ($6 - $3) / 1024}' | median)
    printf '%-8s %8d %8.3f %8.3f %8.1f %+10.3f %+10.1f\n' "$name" "$n" "$w" "$c" "$((m / 1024))" "$dw" "$dm"
  done
done
