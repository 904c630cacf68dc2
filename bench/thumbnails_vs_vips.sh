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

seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN {printf "%.4f\n", e - s}'
}
run_ours() { rm -rf "$work/out"; mkdir -p "$work/out"; "$ours" "$work/set" "$work/out"; }
run_vips() { rm -rf "$work/out"; mkdir -p "$work/out"; vipsthumbnail -s 64 -o "$work/out/%s.jpg" "$work"/set/*.jpg; }
run_convert() {
  rm -rf "$work/out"; mkdir -p "$work/out"
  /usr/bin/convert -define jpeg:size=128x128 "$work"/set/*.jpg -thumbnail 64x64 "$work/out/c-%02d.jpg"
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

"$ours" "$work/set" | grep -q "^$photos cells, 0 unreadable" || { echo "thumbnail_cells failed" >&2; exit 1; }
run_ours >/dev/null 2>&1; run_vips >/dev/null 2>&1 # warm the page cache
echo "$photos photos of 4000x3000, $(nproc) processors, $runs runs"
printf '%-4s %10s %10s %10s %9s\n' run ours_s vips_s convert_s ours/vips
: > "$work/times.txt"
for r in $(seq "$runs"); do
  o=$(seconds run_ours) v=$(seconds run_vips) c=$(seconds run_convert)
  ratio=$(awk -v o="$o" -v v="$v" 'BEGIN {printf "%.3f", o / v}')
  printf '%-4s %10s %10s %10s %9s\n' "$r" "$o" "$v" "$c" "$ratio"
  echo "$o $v $c $ratio" >> "$work/times.txt"
done
mo=$(awk '{print $1}' "$work/times.txt" | median)
mv=$(awk '{print $2}' "$work/times.txt" | median)
mc=$(awk '{print $3}' "$work/times.txt" | median)
printf '%-4s %10s %10s %10s\n' median "$mo" "$mv" "$mc"
echo "ours/convert $(awk -v o="$mo" -v c="$mc" 'BEGIN {printf "%.3f", o / c}')"
echo "ratio $(awk '{print $4}' "$work/times.txt" | median)"
