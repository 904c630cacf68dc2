#!/usr/bin/env bash
# The built morvane under a virtual X server (run by ctest inside xvfb-run, 1280x1024x24):
# quick mode changes the root background to the fitted picture for JPEG, GIF and BMP entries
# (read back from the server, a large JPEG included), the resident program opens its window, and a second start exits
# at once without touching anything.
set -euo pipefail
morvane=$1
source "$(dirname "$0")/../support/program_sandbox.sh"
trap 'kill "${resident:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# Left half red, right half blue; 640x480 is stretched to the 1280x1024 screen, and so is the
# large JPEG, which a quick start decodes straight to the screen's size.
convert -size 320x480 xc:'#ff0000' -size 320x480 xc:'#0000ff' +append "$work/rb.png"
convert "$work/rb.png" -quality 95 "$work/a.jpg"
convert "$work/rb.png" "$work/b.gif"
convert "$work/rb.png" -type TrueColor BMP3:"$work/c.bmp"
convert "$work/rb.png" -scale 2400x1800! -quality 95 "$work/d.jpg"
: > "$MORVANE_HOME/piclist.dat"
for f in a.jpg b.gif c.bmp d.jpg; do printf '%s;640*480;%s\r\n' "$f" "$work/$f" >> "$MORVANE_HOME/piclist.dat"; done
printf '[Calender Settings]\r\nCalendarChecked=0\r\n[General Options]\r\nCurrentImageIndex=-1\r\n' > "$MORVANE_HOME/settings.ini"

# The colour at x,y as "r g b" (0-255).
pixel() { xwd -root -silent | convert xwd:- -depth 8 -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
# Whether "r g b" is within 8 of the expected channels (JPEG changes colours slightly).
near() { echo "$1 $2" | awk '{d=0; for (i=1;i<=3;i++) {x=$i-$(i+3); if (x<0) x=-x; if (x>d) d=x} exit !(d<=8)}'; }
for expected_index in 0 1 2 3; do
  timeout 60 "$morvane" -Q || fail "quick mode exited with $?"
  grep -q "CurrentImageIndex=$expected_index" "$MORVANE_HOME/settings.ini" || fail "index not saved as $expected_index"
  xprop -root _XROOTPMAP_ID | grep -q 'pixmap id' || fail "no root pixmap property"
  left=$(pixel 100 512); right=$(pixel 1180 512)
  near "$left" "255 0 0" || fail "left of the desktop is $left for entry $expected_index"
  near "$right" "0 0 255" || fail "right of the desktop is $right for entry $expected_index"
done
identify -format '%wx%h' "$MORVANE_SYSTEM_DIR/MorvaneWallpaper.bmp" | grep -qx 1280x1024 || fail "bitmap size"

# The resident program opens its window ("Minimize on startup" off) and a second start leaves.
printf '[General Options]\r\nOptionStartMin=0\r\nCurrentImageIndex=0\r\n' > "$MORVANE_HOME/settings.ini"
previous=$(stat -c %Y.%Z.%i "$MORVANE_SYSTEM_DIR/MorvaneWallpaper.bmp")
"$morvane" & resident=$!
xdotool search --sync --onlyvisible --name '^Morvane 4$' >/dev/null || fail "main window not shown"
# Its start moves to the next picture; wait until that wallpaper is written.
for _ in $(seq 100); do
  [ "$(stat -c %Y.%Z.%i "$MORVANE_SYSTEM_DIR/MorvaneWallpaper.bmp")" != "$previous" ] && break
  sleep 0.1
done
sleep 0.5
before=$(stat -c %Y.%Z.%i "$MORVANE_SYSTEM_DIR/MorvaneWallpaper.bmp")
cp "$MORVANE_HOME/settings.ini" "$work/settings.before"
start=$(date +%s)
timeout 20 "$morvane" -Q || fail "second start failed"
[ $(( $(date +%s) - start )) -lt 10 ] || fail "second start did not exit at once"
kill -0 "$resident" || fail "the running copy ended"
[ "$(stat -c %Y.%Z.%i "$MORVANE_SYSTEM_DIR/MorvaneWallpaper.bmp")" = "$before" ] || fail "second start changed the wallpaper"
echo "1 passed, 0 failed"
