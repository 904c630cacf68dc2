#!/usr/bin/env bash
# The built screen saver under a virtual X server (run by ctest inside xvfb-run, 1280x1024x24):
# the slideshow runs full screen from the main program's list with transitions and ends on a
# 6-pixel move (not 5), a key or a click; the preview draws kelpra.bmp into a given window; the
# slideshow draws into a window given by id or by XSCREENSAVER_WINDOW and ends with it; the
# settings dialog opens for /c:N. Then the main window's Screensaver and Downloader buttons
# start the programs beside it.
set -euo pipefail
saver=$1
morvane=$2
source "$(dirname "$0")/../support/program_sandbox.sh"
pids=()
cleanup() {
  local status=$?
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work" || true
  exit $status
}
trap cleanup EXIT
unset XSCREENSAVER_WINDOW

# The colour at x,y of the root, or of window $3, as "r g b".
pixel() {
  local target=(-root); [ -n "${3:-}" ] && target=(-id "$3")
  xwd "${target[@]}" -silent | convert xwd:- -depth 8 -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
near() { echo "$1 $2" | awk '{d=0; for (i=1;i<=3;i++) {x=$i-$(i+3); if (x<0) x=-x; if (x>d) d=x} exit !(d<=10)}'; }
alive() { kill -0 "$1" 2>/dev/null; }
# Waits up to 30 s for a visible window matching the xdotool search arguments; prints its id,
# or fails naming what did not appear.
visible_window() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible "$@" | head -1) || true
  [ -n "$id" ] || fail "no window $* appeared"
  echo "$id"
}
# Waits up to 10 s for process $1 to end; fails with $2 when it does not.
ends() {
  for _ in $(seq 100); do alive "$1" || { wait "$1" || true; return 0; }; sleep 0.1; done
  fail "$2"
}

convert -size 640x480 xc:'#ff0000' "$work/red.jpg"
convert -size 640x480 xc:'#0000ff' -type TrueColor BMP3:"$work/blue.bmp"
printf 'red.jpg;640*480;%s\r\nblue.bmp;640*480;%s\r\n' "$work/red.jpg" "$work/blue.bmp" > "$MORVANE_HOME/piclist.dat"
printf '[ScreenSaver]\r\nckStretch=1\r\nckProportional=0\r\nedtProgressStep=10\r\nedtProgressDelay=20\r\ntbDisplayInterval=1000\r\n' > "$MORVANE_HOME/settings.ini"

# Full screen: both pictures come and go.
start_show() {
  xdotool mousemove 640 512
  "$saver" /s & show=$!; pids+=("$show")
  visible_window --name '^Morvane Screen Saver$' >/dev/null
}
start_show
geometry=$(xdotool getwindowgeometry "$(xdotool search --onlyvisible --name '^Morvane Screen Saver$' | head -1)")
echo "$geometry" | grep -q 'Geometry: 1280x1024' || fail "not full screen: $geometry"
seen_red=0 seen_blue=0
for _ in $(seq 60); do
  c=$(pixel 640 512)
  near "$c" "255 0 0" && seen_red=1
  near "$c" "0 0 255" && seen_blue=1
  [ $seen_red = 1 ] && [ $seen_blue = 1 ] && break
  sleep 0.2
done
[ $seen_red = 1 ] && [ $seen_blue = 1 ] || fail "the slideshow did not show both pictures"
xdotool mousemove_relative 5 0; sleep 0.7
alive $show || fail "a 5-pixel move ended the slideshow"
xdotool mousemove_relative 1 0
ends $show "a 6-pixel move did not end the slideshow"
start_show; sleep 0.5; xdotool key x
ends $show "a key did not end the slideshow"
start_show; sleep 0.5; xdotool click 1
ends $show "a click did not end the slideshow"

# Preview: kelpra.bmp (152 x 112) fitted to the window, 271 x 200 in the middle of 300 x 200,
# black beside it; the process ends by itself.
xlogo -geometry 300x200+20+20 & logo=$!; pids+=("$logo")
id=$(visible_window --class xlogo)
sleep 0.3
timeout 20 "$saver" /p "$id" || fail "preview did not end by itself"
kelpra() { convert "$(dirname "$saver")/kelpra.bmp" -depth 8 -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
for at in "150 100:76 56" "20 190:3 106" "280 10:149 6"; do
  near "$(pixel ${at%%:*} "$id")" "$(kelpra ${at#*:})" ||
    fail "preview at ${at%%:*}: $(pixel ${at%%:*} "$id"), not kelpra.bmp's $(kelpra ${at#*:})"
done
for at in "4 100" "296 100"; do
  near "$(pixel $at "$id")" "0 0 0" || fail "preview at $at: $(pixel $at "$id"), not black"
done

# Inside a window given by id, and by XSCREENSAVER_WINDOW: pictures larger than the window,
# neither stretched nor shrunk by the settings, are fitted to it (267 x 200 in 300 x 200, black
# beside them), not cut; it ends with the window.
kill "$logo"
printf '[ScreenSaver]\r\nedtProgressStep=10\r\nedtProgressDelay=20\r\ntbDisplayInterval=1000\r\n' > "$MORVANE_HOME/settings.ini"
for how in option environment; do
  xlogo -title "logo-$how" -geometry 300x200+40+40 & logo=$!; pids+=("$logo")
  id=$(visible_window --name "^logo-$how\$")
  if [ $how = option ]; then "$saver" -window-id "$(printf '0x%x' "$id")" & inside=$!
  else XSCREENSAVER_WINDOW=$id "$saver" & inside=$!; fi
  pids+=("$inside")
  drawn=0
  for _ in $(seq 100); do
    c=$(pixel 150 100 "$id")
    if near "$c" "255 0 0" || near "$c" "0 0 255"; then drawn=1; break; fi
    sleep 0.2
  done
  [ $drawn = 1 ] || fail "no picture in the window ($how)"
  near "$(pixel 5 100 "$id")" "0 0 0" || fail "the picture is cut, not fitted to the window ($how)"
  alive "$inside" || fail "the slideshow in the window ended ($how)"
  kill "$logo"
  ends $inside "the slideshow outlived its window ($how)"
done

# The settings dialog for /c:N; Escape closes it and ends the program.
"$saver" /c:1234 & setup=$!; pids+=("$setup")
win=$(visible_window --name '^Morvane Settings$')
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) click 1 key Escape
ends $setup "the settings dialog did not close"

# The main window's buttons start the screen saver's settings and the downloader beside it.
bin=$work/bin
mkdir -p "$bin"
cp "$morvane" "$bin/morvane"
for p in Morvane.SCR downloader; do
  printf '#!/bin/sh\necho "$@" > "%s/%s.ran"\n' "$work" "$p" > "$bin/$p"
  chmod +x "$bin/$p"
done
printf '[General Options]\r\nOptionStartMin=0\r\nOptionRotateType=2\r\n' >> "$MORVANE_HOME/settings.ini"
PATH=/usr/bin:/bin "$bin/morvane" & main=$!; pids+=("$main")
w=$(visible_window --name '^Morvane 4$')
eval "$(xdotool getwindowgeometry --shell "$w")"
xdotool mousemove $((X + 102 + 44)) $((Y + 292 + 12)) click 1
xdotool mousemove $((X + 197 + 44)) $((Y + 292 + 12)) click 1
for _ in $(seq 50); do [ -f "$work/Morvane.SCR.ran" ] && [ -f "$work/downloader.ran" ] && break; sleep 0.2; done
if command -v xscreensaver-settings >/dev/null || command -v xscreensaver-demo >/dev/null; then
  echo "xscreensaver installed: its settings program was started instead of Morvane.SCR /C"
else
  grep -qx '/C' "$work/Morvane.SCR.ran" 2>/dev/null || fail "Screensaver did not start Morvane.SCR /C"
fi
[ -f "$work/downloader.ran" ] || fail "Downloader did not start the downloader"
echo "1 passed, 0 failed"
