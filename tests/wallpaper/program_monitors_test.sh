#!/usr/bin/env bash
# The built morvane on a desktop of two monitors of different sizes, a landscape one and a
# portrait one lower down with a gap between them (run by ctest inside xvfb-run, 1600x1000x24):
# with "A different picture on each monitor" each monitor shows its own picture fitted to it, read
# back from the root window; without it each shows the same picture.
set -euo pipefail
morvane=$1
source "$(dirname "$0")/../support/program_sandbox.sh"
trap 'xrandr --delmonitor MORVANE-LEFT >/dev/null 2>&1 || true; xrandr --delmonitor MORVANE-RIGHT >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

xrandr --setmonitor "*MORVANE-LEFT" 800/211x600/158+0+0 screen >/dev/null
xrandr --setmonitor MORVANE-RIGHT 600/158x900/238+900+100 none >/dev/null
[ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] || fail "monitors: $(xrandr --listmonitors)"

# The first picture: left half red, right half blue (stretched to the left monitor); the
# second: green and portrait (fitted to 450x900 on the right monitor, centred).
convert -size 320x480 xc:'#ff0000' -size 320x480 xc:'#0000ff' +append -quality 95 "$work/rb.jpg"
convert -size 300x600 xc:'#00ff00' -quality 95 "$work/g.jpg"
printf 'rb.jpg;640*480;%s\r\ng.jpg;300*600;%s\r\n' "$work/rb.jpg" "$work/g.jpg" > "$MORVANE_HOME/piclist.dat"
settings() {
  printf '[Calender Settings]\r\nCalendarChecked=%s\r\nCalendarLocation=0\r\n[General Options]\r\nCurrentImageIndex=-1\r\nOptionEachMonitor=%s\r\n' "$1" "$2" > "$MORVANE_HOME/settings.ini"
}

grab() { xwd -root -silent | convert xwd:- -depth 8 "$work/root.png"; }
pixel() { convert "$work/root.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
near() { echo "$1 $2" | awk '{d=0; for (i=1;i<=3;i++) {x=$i-$(i+3); if (x<0) x=-x; if (x>d) d=x} exit !(d<=8)}'; }
expect() { local p; p=$(pixel "$1" "$2"); near "$p" "$3" || fail "$4: the desktop at $1,$2 is $p, not $3"; }
# The number of colours in a part of the desktop (WxH+X+Y).
colours() { convert "$work/root.png" -crop "$1" +repage -format %k info:; }

settings 0 1
timeout 60 "$morvane" -Q || fail "quick mode exited with $?"
grab
expect 100 300 "255 0 0" "left monitor, left half"
expect 700 300 "0 0 255" "left monitor, right half"
expect 1200 550 "0 255 0" "right monitor"
expect 940 550 "0 0 0" "right monitor beside its narrower picture"
expect 850 300 "0 0 0" "the gap between the monitors"
expect 1200 50 "0 0 0" "above the lower monitor"
identify -format '%wx%h' "$MORVANE_SYSTEM_DIR/MorvaneWallpaper-Monitor1.bmp" | grep -qx 800x600 || fail "first monitor's picture size"
identify -format '%wx%h' "$MORVANE_SYSTEM_DIR/MorvaneWallpaper-Monitor2.bmp" | grep -qx 450x900 || fail "second monitor's picture size"
identify -format '%wx%h' "$MORVANE_SYSTEM_DIR/MorvaneWallpaper.bmp" | grep -qx 1500x1000 || fail "spanning picture size"

# With the calendar on, each monitor's picture has its own, in its own top-left third; the
# rest of each picture stays one colour.
settings 1 1
timeout 60 "$morvane" -Q || fail "quick mode exited with $?"
grab
[ -n "${MORVANE_SHOTS:-}" ] && cp "$work/root.png" "$MORVANE_SHOTS/two-monitors.png"
[ "$(colours 266x200+0+0)" -gt 20 ] || fail "no calendar on the left monitor"
[ "$(colours 150x300+975+100)" -gt 20 ] || fail "no calendar on the right monitor"
[ "$(colours 200x150+560+400)" -le 4 ] || fail "the left picture's lower right is not plain"
[ "$(colours 100x200+1300+700)" -le 4 ] || fail "the right picture's lower right is not plain"

# The option off: the same picture, as before, on each monitor.
settings 0 0
timeout 60 "$morvane" -Q || fail "quick mode exited with $?"
grab
expect 100 300 "255 0 0" "one picture: left monitor"
expect 1000 550 "255 0 0" "one picture: right monitor, left half"
expect 1400 550 "0 0 255" "one picture: right monitor, right half"
echo "1 passed, 0 failed"
