#!/usr/bin/env bash
# Whole-process comparison: what costly data files add to `morvane -Q` on a 1920x1080 virtual
# screen. Four program folders, run in turn, round after round:
#   plain     the settings, one picture, the calendar and today's notice on, one notice
#   junk      the same with a settings.ini that holds one 10 MB junk line
#   notices   the same with 100,000 notices for today in noticelist.dat
#   both      the junk line and the notices
# Reports for each the median wall time, CPU time (user + system) and peak resident memory, and
# the median of the differences to `plain` of the runs made side by side. Goal: each costly
# folder within 1 s of `plain`.
# Usage: [BIN=path/to/morvane] bench/quick_data_files.sh [rounds]
# (needs a build: build/ by default, a release build; BIN may name another)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-7}
bin=${BIN:-$root/build/bin/morvane}
[ -x "$bin" ] || { echo "build first: scripts/build release" >&2; exit 1; }
command -v convert >/dev/null && [ -x /usr/bin/time ] || { echo "needs imagemagick and time" >&2; exit 1; }

. "$root/bench/private_x.sh"

convert -size 1600x1000 plasma:fractal -quality 88 "$work/photo.jpg"
today=$(date +'%-d %b %Y') # as Qt's C locale writes the short date
folders="plain junk notices both"
for f in $folders; do
  home=$work/$f
  mkdir -p "$home/system"
  printf 'photo.jpg;1600*1000;%s\r\n' "$work/photo.jpg" >"$home/piclist.dat"
  printf '[Calender Settings]\r\nCalendarChecked=1\r\n[Notice Settings]\r\nNoticeChecked=1\r\n[General Options]\r\nOptionShowIcon=1\r\nCurrentImageIndex=-1\r\n' >"$home/settings.ini"
  printf '%s[separator]%s[separator]"Dentist at 10:30"\r\n' "$today" "$today" >"$home/noticelist.dat"
done
for f in junk both; do
  { head -c 7500000 /dev/urandom | base64 -w0; printf '\r\n'; } >>"$work/$f/settings.ini"
done
for f in notices both; do
  python3 - "$work/$f/noticelist.dat" "$today" <<'PY'
import sys
path, day = sys.argv[1], sys.argv[2]
with open(path, 'a', newline='') as out:
    for i in range(100000):
        out.write(f'{day}[separator]{day}[separator]"Notice {i}"\r\n')
PY
done
ls -la "$work"/*/settings.ini "$work"/*/noticelist.dat | awk '{print $5, $9}'

# One run: "seconds cpu-seconds peak-kilobytes".
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%U %S %M' -o "$work/time.txt" "$@" >/dev/null 2>&1 || echo "exit status $?" >&2
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v t="$(cat "$work/time.txt")" \
    'BEGIN {split(t, v, " "); printf "%.4f %.3f %d\n", e - s, v[1] + v[2], v[3]}'
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

for f in $folders; do : >"$work/$f.txt"; done
set -- $folders
for round in $(seq "$rounds"); do
  # Each round starts with another folder, so that none always runs after the same one.
  for k in 0 1 2 3; do
    i=$(( (k + round) % 4 + 1 ))
    f=${!i}
    home=$work/$f
    sed -i 's/^CurrentImageIndex=.*/CurrentImageIndex=-1\r/' "$home/settings.ini"
    MORVANE_HOME=$home MORVANE_SYSTEM_DIR=$home/system measure "$bin" -Q >>"$work/$f.txt"
  done
done

printf '%-8s %9s %9s %9s %14s\n' folder wall_s cpu_s peak_MB vs_plain_s
for f in $folders; do
  col() { cut -d' ' -f"$1" "$work/$f.txt" | median; }
  d=$(paste -d' ' "$work/plain.txt" "$work/$f.txt" | awk '{print $4 - $1}' | median)
  awk -v f="$f" -v w="$(col 1)" -v c="$(col 2)" -v m="$(col 3)" -v d="$d" \
    'BEGIN {printf "%-8s %9.3f %9.3f %9.1f %+14.3f%s\n", f, w, c, m / 1024, d, (f != "plain" && d > 1) ? "  goal (< 1 s more) NOT met" : ""}'
done
