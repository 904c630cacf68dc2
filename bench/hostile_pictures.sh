#!/usr/bin/env bash
# Whole-process measures of small pictures that ask for far more work than their size shows (a
# nested HEIC grid, an AVIF grid of 10,000 tiles, a WebP animation of one pixel on a 14000 x 14000
# canvas, a HEIC grid of 14000 x 14000 made of one tile, a zlib-bomb PNG of 14000 x 14000), each
# decoded as the downloader's thumbnails, a wallpaper change, the picture list's check and
# preview, the screen saver and the viewer decode it (bench/decode_picture).
# Prints per file and use: wall seconds, CPU seconds, peak resident memory and the result.
# Usage: bench/hostile_pictures.sh [OTHER_DECODE_PICTURE]
#   With another build of decode_picture (an older version, say), each measure of ours is
#   followed by the same measure of that one, in turns within the run.
# Builds what it needs in build-bench/ (release flags, with the tests' file makers).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-bench
other=${1:-}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_SANITIZE=OFF \
    -DMORVANE_TESTS=ON -DMORVANE_BENCH=ON >/dev/null
fi
cmake --build "$dir" --target hostile_pictures decode_picture -- -j2 >/dev/null
files=$dir/hostile
"$dir/bin/hostile_pictures" "$files"

measure() { # label program mode file
  local out
  out=$(/usr/bin/time -f '%e %U %S %M' -o "$dir/time.txt" "$2" "$3" "$4" 2>/dev/null || true)
  read -r wall user sys peak < <(tail -1 "$dir/time.txt") # after any "exited with" line
  printf '%-22s %-8s %-10s %9s %9s %9s  %s\n' "$(basename "$4")" "$1" "$3" "$wall" \
    "$(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%.2f", u + s}')" \
    "$(awk -v k="$peak" 'BEGIN {printf "%.0f", k / 1024}')" "$out"
}
echo "$(nproc) processors, load average $(cut -d' ' -f1 /proc/loadavg)"
printf '%-22s %-8s %-10s %9s %9s %9s  %s\n' file build use wall_s cpu_s peak_MB result
for f in "$files"/*; do
  printf '%-22s %s bytes\n' "$(basename "$f")" "$(stat -c %s "$f")"
  for mode in thumbnail wallpaper list saver viewer; do
    measure ours "$dir/bin/decode_picture" "$mode" "$f"
    [ -z "$other" ] || measure other "$other" "$mode" "$f"
  done
done
