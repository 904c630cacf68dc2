#!/usr/bin/env bash
# The built morvane under a virtual X server of 3840x2160 (run by ctest inside xvfb-run): quick
# mode draws the calendar at the scale Xft.dpi gives, 350 pixels wide at 96 dpi and twice that at
# 192 dpi, so that it covers the share of the screen it covers on a 1920x1080 screen at 96 dpi.
# The calendar is measured in the wallpaper bitmap written, on a picture of one colour.
# With a folder as second argument, the 192-dpi desktop is kept there as hidpi-192.png.
set -euo pipefail
morvane=$1
shots=${2:-}
source "$(dirname "$0")/../support/program_sandbox.sh"
trap 'xrdb -remove 2>/dev/null || true; rm -rf "$work"' EXIT
unset QT_SCALE_FACTOR GDK_SCALE QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

convert -size 640x360 xc:'#3b6ea8' -type TrueColor BMP3:"$work/sky.bmp"
printf 'sky.bmp;640*360;%s\r\n' "$work/sky.bmp" > "$MORVANE_HOME/piclist.dat"

# The calendar's width and height: the bitmap's top third, trimmed of the one colour around it.
calendar_size() {
  convert "$MORVANE_SYSTEM_DIR/MorvaneWallpaper.bmp" -crop 3840x720+0+0 +repage \
    -fuzz 3% -trim -format '%w %h' info:
}
# Whether $1 is within $3 of $2.
within() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= t) }'; }

for dpi in 96 192; do
  echo "Xft.dpi: $dpi" | xrdb -override -
  printf '[Calender Settings]\r\nCalendarChecked=1\r\nCalendarLocation=1\r\n[General Options]\r\nCurrentImageIndex=-1\r\n' \
    > "$MORVANE_HOME/settings.ini"
  timeout 120 "$morvane" -Q || fail "quick mode exited with $? at $dpi dpi"
  size=$(calendar_size)
  w=${size% *} h=${size#* }
  scale=$((dpi / 96))
  echo "$dpi dpi: the calendar is ${w}x${h} pixels, $(awk -v w="$w" 'BEGIN { printf "%.1f", 100 * w / 3840 }')% of the screen's width"
  within "$w" $((350 * scale)) $((6 * scale)) || fail "calendar width $w at $dpi dpi"
  # The height follows the month's rows: the same rows at both.
  [ "$scale" = 1 ] && h96=$h
  within "$h" $((h96 * scale)) $((6 * scale)) || fail "calendar height $h at $dpi dpi"
done
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  xwd -root -silent | convert xwd:- "$shots/hidpi-192.png"
fi
echo "1 passed, 0 failed"
