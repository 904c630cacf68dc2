#!/usr/bin/env bash
# Whole-process comparison: the thumbnails of a folder of 12-megapixel photos, made by the code
# the downloader's window uses (bench/thumbnail_cells), against `vipsthumbnail -s 64` and
# ImageMagick's `convert -define jpeg:size=128x128 -thumbnail 64x64`, each over the same files,
# in turns within one run. Prints each run, the median wall time of each program, and last the
# line "ratio R": our time over vipsthumbnail's, the median of the runs' ratios.
# Usage: bench/thumbnails_vs_vips.sh [runs] [photos]   (defaults 7 and 50; builds what it needs
# in the release tree build/, with the benchmarks on)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-7}
photos=${2:-50}
need=()
command -v vipsthumbnail >/dev/null || need+=(libvips-tools)
[ -x /usr/bin/convert ] || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${need[@]}"
fi
if [ ! -x build/bin/thumbnail_cells ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_SANITIZE=OFF \
    -DMORVANE_TESTS=OFF -DMORVANE_BENCH=ON >/dev/null
  cmake --build build --target thumbnail_cells -- -j2 >/dev/null
fi
ours=$root/build/bin/thumbnail_cells

work=${BENCH_DIR:-$root/build/bench-thumbnails}
mkdir -p "$work/photos" "$work/out"
# Camera-like photos: smooth shapes with grain, 4000x3000 at quality 88 (4 to 5 MB each). Ten
# are made from scratch and the others turned or mirrored from them, so every file differs.
for base in $(seq 0 9); do
  f=$work/photos/photo-$base-0.jpg
  [ -f "$f" ] || /usr/bin/convert -size 4000x3000 -seed "$base" plasma:fractal -blur 0x2 \
    -attenuate 0.3 +noise Gaussian -quality 88 "$f"
done
ops=("" -flop -flip "-rotate 180" -negate)
for n in $(seq 0 $((photos - 1))); do
  base=$((n % 10)) variant=$((n / 10 % 5))
  f=$work/photos/photo-$base-$variant.jpg
  # shellcheck disable=SC2086
  [ -f "$f" ] || /usr/bin/convert "$work/photos/photo-$base-0.jpg" ${ops[$variant]} -quality 88 "$f"
done
mapfile -t files < <(ls "$work"/photos/photo-*.jpg | head -n "$photos")
[ ${#files[@]} -eq "$photos" ] || { echo "expected $photos photos in $work/photos" >&2; exit 1; }
# The folder the programs read holds exactly these files.
rm -rf "$work/set"; mkdir -p "$work/set"
for f in "${files[@]}"; do ln -s "$f" "$work/set/"; done

# One run: prints "wall-seconds cpu-seconds" (user and system time of the process and its threads).
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%U %S' -o "$work/cpu.txt" "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v t="$(cat "$work/cpu.txt")" \
    'BEGIN {split(t, c, " "); printf "%.4f %.2f\n", e - s, c[1] + c[2]}'
}
fresh() { rm -rf "$work/out"; mkdir -p "$work/out"; }
run_ours=("$ours" "$work/set" "$work/out")
run_vips=(vipsthumbnail -s 64 -o "$work/out/%s.jpg" "$work"/set/*.jpg)
run_convert=(/usr/bin/convert -define jpeg:size=128x128 "$work"/set/*.jpg -thumbnail 64x64
  "$work/out/c-%02d.jpg")
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

"$ours" "$work/set" | grep -q "^$photos cells, 0 unreadable" || { echo "thumbnail_cells failed" >&2; exit 1; }
fresh; measure "${run_ours[@]}" >/dev/null; fresh; measure "${run_vips[@]}" >/dev/null # warm the cache
echo "$photos photos of 4000x3000, $(nproc) processors, load average $(cut -d' ' -f1 /proc/loadavg), $runs runs"
printf '%-6s %8s %8s %10s %8s %8s %10s %9s\n' run ours_s vips_s convert_s ours_cpu vips_cpu convert_cpu ours/vips
: > "$work/times.txt"
for r in $(seq "$runs"); do
  fresh; read -r o oc < <(measure "${run_ours[@]}")
  fresh; read -r v vc < <(measure "${run_vips[@]}")
  fresh; read -r c cc < <(measure "${run_convert[@]}")
  ratio=$(awk -v o="$o" -v v="$v" 'BEGIN {printf "%.3f", o / v}')
  printf '%-6s %8s %8s %10s %8s %8s %10s %9s\n' "$r" "$o" "$v" "$c" "$oc" "$vc" "$cc" "$ratio"
  echo "$o $v $c $ratio $oc $vc $cc" >> "$work/times.txt"
done
col() { awk -v k="$1" '{print $k}' "$work/times.txt" | median; }
printf '%-6s %8s %8s %10s %8s %8s %10s\n' median "$(col 1)" "$(col 2)" "$(col 3)" "$(col 5)" "$(col 6)" "$(col 7)"
echo "cpu ours/vips $(awk -v o="$(col 5)" -v v="$(col 6)" 'BEGIN {printf "%.3f", o / v}')"
echo "ours/convert $(awk -v o="$(col 1)" -v c="$(col 3)" 'BEGIN {printf "%.3f", o / c}')"
echo "ratio $(col 4)"
