#!/usr/bin/env bash
# The built programs in real Wayland sessions: a headless sway (with and without Xwayland, one
# and two outputs, scale 1 and 2) and weston's headless backend, each run as an unprivileged
# user when this runs as root (sway refuses root). Pixels are read back with grim. Usage:
#   wayland_test.sh MORVANE MORVANE_SCR [SCREENSHOT]
# SCREENSHOT, when given, receives the sway desktop after the first quick change.
set -euo pipefail
morvane=$1
saver=$2
screenshot=${3:-}
for tool in sway swaymsg grim wtype weston convert setpriv; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "${log:-}" ] && [ -f "$log" ] && tail -20 "$log" >&2
  exit 1
}

# Runs a command as the test user with the session's environment and paths in $work only.
# The programs are sanitizer builds; LeakSanitizer cannot trace them once privileges are dropped.
as_user() {
  local drop=()
  [ "$(id -u)" = 0 ] && drop=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  ${exec_user:-} "${drop[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$run" XDG_SESSION_TYPE=wayland XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" MORVANE_HOME="$work/home" MORVANE_SYSTEM_DIR="$work/system" \
    MORVANE_REGISTRY="$work/reg.ini" ASAN_OPTIONS=detect_leaks=0 \
    ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY=$WAYLAND_DISPLAY} ${SWAYSOCK:+SWAYSOCK=$SWAYSOCK} \
    ${DISPLAY:+DISPLAY=$DISPLAY} ${QT_QPA_PLATFORM:+QT_QPA_PLATFORM=$QT_QPA_PLATFORM} \
    ${MORVANE_DESKTOP:+MORVANE_DESKTOP=$MORVANE_DESKTOP} "$@"
}
outputs_have() { as_user swaymsg -t get_outputs | grep -q "$1"; }
# Starts a command as the test user in the background; its process id joins $pids.
spawn() {
  (exec_user=exec as_user "$@") &
  pids+=($!)
}
# Whether sway's tree holds TEXT.
tree_has() { as_user swaymsg -t get_tree | grep -q "$1"; }

# A fresh session folder owned by the test user.
new_session() {
  session=$work/$1
  run=$session/run
  log=$session/compositor.log
  mkdir -p "$run" "$work/home" "$work/system" "$work/config" "$work/data"
  chmod 700 "$run"
  [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$work"
  unset WAYLAND_DISPLAY SWAYSOCK DISPLAY
}

wait_for() { # wait_for SECONDS COMMAND...: until the command succeeds
  local until=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $until ] || return 1
    sleep 0.2
  done
}

# start_sway NAME enable|disable [CONFIG LINES]
start_sway() {
  new_session "$1"
  { echo "output HEADLESS-1 resolution 1280x800 position 0 0"
    echo "xwayland $2"
    echo "default_border none"
    echo "exec echo \"\$DISPLAY\" > $session/display"
    printf '%s\n' "${@:3}"; } > "$session/config"
  chmod 644 "$session/config"
  spawn env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$session/config" >"$log" 2>&1
  wait_for 20 compgen -G "$run/sway-ipc.*.sock" || fail "sway did not start"
  SWAYSOCK=$(compgen -G "$run/sway-ipc.*.sock" | head -1)
  WAYLAND_DISPLAY=$(cd "$run" && compgen -G "wayland-*" | grep -v lock | head -1)
  export SWAYSOCK WAYLAND_DISPLAY
  wait_for 10 test -s "$session/display" || fail "sway ran no exec"
  if [ "$2" = enable ]; then DISPLAY=$(cat "$session/display"); export DISPLAY; fi
}

stop_compositor() {
  local pid=${pids[-1]}
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  unset 'pids[-1]'
}

# The colour at X,Y of the desktop as "R G B".
pixel() { as_user grim -g "$1,$2 1x1" -t ppm - | tail -c 3 | od -An -tu1 | xargs; }
near() { echo "$1 $2" | awk '{d=0; for (i=1;i<=3;i++) {x=$i-$(i+3); if (x<0) x=-x; if (x>d) d=x} exit !(d<=10)}'; }
# expect X Y "R G B" WHAT: the pixel becomes that colour within 10 seconds (sway's own swaybg
# draws a moment after swaymsg answers).
expect() {
  local until=$((SECONDS + 10)) p
  while :; do
    p=$(pixel "$1" "$2")
    near "$p" "$3" && return 0
    [ $SECONDS -lt $until ] || fail "$4: the desktop at $1,$2 is $p, not $3"
    sleep 0.2
  done
}

# The pictures: red, green and blue, 400x250 (the screens' proportions, so they fill them).
for c in red:ff0000 green:00ff00 blue:0000ff; do
  convert -size 400x250 "xc:#${c#*:}" "$work/${c%%:*}.jpg"
done
chmod 644 "$work"/*.jpg
picture_list() { # the pictures in order
  mkdir -p "$work/home"
  : > "$work/home/piclist.dat"
  for p in "$@"; do printf '%s.jpg;400*250;%s\r\n' "$p" "$work/$p.jpg" >> "$work/home/piclist.dat"; done
}
settings() { # settings EACH_MONITOR [EXTRA LINE]
  printf '[Calender Settings]\r\nCalendarChecked=0\r\n[General Options]\r\nCurrentImageIndex=-1\r\nOptionEachMonitor=%s\r\n%s' \
    "$1" "${2:+$2$'\r\n'}" > "$work/home/settings.ini"
  [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$work/home"
  return 0
}
quick() { as_user timeout 60 "$morvane" -Q 2>"$session/quick.err"; }

started=$SECONDS
# 1. sway with Xwayland (its default): the visible background changes, not Xwayland's root.
start_sway xwayland enable
picture_list red
settings 0
quick || fail "quick change under sway with Xwayland exited $?: $(cat "$session/quick.err")"
expect 640 400 "255 0 0" "sway with Xwayland"
if [ -n "$screenshot" ]; then # a picture with the calendar on it, for people to look at
  convert -size 400x250 gradient:'#3060c0-#c08030' "$work/shot.jpg" && chmod 644 "$work/shot.jpg"
  picture_list shot
  printf '[Calender Settings]\r\nCalendarChecked=1\r\n[General Options]\r\nCurrentImageIndex=-1\r\n' \
    > "$work/home/settings.ini"
  [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$work/home"
  quick || fail "quick change with the calendar exited $?: $(cat "$session/quick.err")"
  sleep 1
  as_user grim - > "$screenshot" || fail "no screenshot"
fi
# The same from an X11 client of Xwayland (the toolkit on xcb, no WAYLAND_DISPLAY).
picture_list green
settings 0
(unset WAYLAND_DISPLAY; QT_QPA_PLATFORM=xcb quick) ||
  fail "quick change from Xwayland exited $?: $(cat "$session/quick.err")"
expect 640 400 "0 255 0" "sway, from an Xwayland client"
# The saver's window modes say plainly that they need an X11 desktop.
for mode in "-root" "-window-id 0x200001" "/P 0x200001"; do
  if as_user "$saver" $mode 2>"$session/saver.err"; then fail "Morvane.SCR $mode succeeded on Xwayland"; fi
  grep -q "needs an X11 window that can be seen" "$session/saver.err" ||
    fail "Morvane.SCR $mode said: $(cat "$session/saver.err")"
done
stop_compositor

# 2. sway without Xwayland; a sway key binding runs morvane --show; the saver runs full screen.
start_sway plain disable "bindsym Ctrl+Alt+F exec $morvane --show"
settings 0
# Our own swaybg, as on other layer-shell compositors: each change replaces the previous one
# (first, since sway draws its own background above ours).
swaybg_of_ours() { cat "$run"/morvane-swaybg-*.pid; }
alive() { [ -r "/proc/$1/stat" ] && ! awk '{exit !($3 == "Z")}' "/proc/$1/stat"; }
picture_list red
MORVANE_DESKTOP=swaybg quick || fail "quick change with swaybg exited $?: $(cat "$session/quick.err")"
expect 640 400 "255 0 0" "our swaybg"
first=$(swaybg_of_ours)
picture_list green
MORVANE_DESKTOP=swaybg quick || fail "second change with swaybg exited $?: $(cat "$session/quick.err")"
expect 640 400 "0 255 0" "our second swaybg"
second=$(swaybg_of_ours)
[ "$first" != "$second" ] && alive "$second" || fail "swaybg $second does not run"
wait_for 5 eval '! alive "$first"' || fail "the previous swaybg $first still runs"
kill "$second"
picture_list blue red
settings 0
quick || fail "quick change under sway without Xwayland exited $?: $(cat "$session/quick.err")"
expect 640 400 "0 0 255" "sway without Xwayland"
# A running morvane with neither window nor tray icon: the key runs the binding, whose
# `morvane --show` opens the window (no program holds a global key on Wayland).
settings 0 $'OptionStartMin=1\r\nOptionShowIcon=1'
spawn "$morvane" --no-change >"$session/app.log" 2>&1
wait_for 30 as_user "$morvane" --status || fail "morvane did not start: $(tail -5 "$session/app.log")"
sleep 1
tree_has '"visible": true' && fail "a window is open before the key"
wait_for 20 as_user wtype -s 500 -M ctrl -M alt -k f -m alt -m ctrl ||
  fail "wtype could not send the key"
wait_for 20 tree_has '"visible": true' || fail "the sway binding did not open the window"
kill "${pids[-1]}" 2>/dev/null || true
wait "${pids[-1]}" 2>/dev/null || true
unset 'pids[-1]'
# The screen saver full screen: black, then the pictures.
spawn "$saver" /S >"$session/saver.log" 2>&1
wait_for 20 tree_has '"fullscreen_mode": 1' ||
  fail "the saver is not full screen: $(tail -5 "$session/saver.log")"
p=$(pixel 640 400)
near "$p" "0 0 0" || near "$p" "0 0 255" || near "$p" "255 0 0" || fail "the saver shows $p"
kill "${pids[-1]}" 2>/dev/null || true
wait "${pids[-1]}" 2>/dev/null || true
unset 'pids[-1]'
if as_user "$saver" -root 2>"$session/saver.err"; then fail "Morvane.SCR -root succeeded on Wayland"; fi
grep -q "needs an X11 window that can be seen" "$session/saver.err" || fail "-root said: $(cat "$session/saver.err")"
stop_compositor

# 3. Two outputs, each with its own picture.
start_sway two disable "output HEADLESS-2 resolution 1280x800 position 1280 0"
as_user swaymsg create_output >/dev/null || fail "sway made no second output"
wait_for 10 outputs_have HEADLESS-2 ||
  fail "no second output"
picture_list red green
settings 1
quick || fail "quick change on two outputs exited $?: $(cat "$session/quick.err")"
expect 640 400 "255 0 0" "first output"
expect 1920 400 "0 255 0" "second output"
stop_compositor

# 4. A HiDPI output: at scale 2 the calendar covers the same share of the screen as at scale 1
# (the written wallpaper has the output's device size; the calendar is all that is not red).
calendar_share() { # calendar_share SCALE WIDTHxHEIGHT: the calendar's width per mille of the screen's
  start_sway "scale$1" disable "output HEADLESS-1 resolution $2 scale $1"
  picture_list red
  printf '[Calender Settings]\r\nCalendarChecked=1\r\n[General Options]\r\nCurrentImageIndex=-1\r\n' \
    > "$work/home/settings.ini"
  [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$work/home"
  quick || fail "quick change at scale $1 exited $?: $(cat "$session/quick.err")"
  local size width
  size=$(identify -format '%w' "$work/system/MorvaneWallpaper.bmp")
  [ "$size" = "${2%x*}" ] || fail "at scale $1 the wallpaper is $size pixels wide, not ${2%x*}"
  width=$(convert "$work/system/MorvaneWallpaper.bmp" -fuzz 10% -trim -format '%w' info:)
  stop_compositor
  echo $((width * 1000 / size))
}
at_one=$(calendar_share 1 1280x800)
at_two=$(calendar_share 2 2560x1600)
echo "calendar width per mille of the screen: $at_one at scale 1, $at_two at scale 2"
[ $((at_two * 100)) -ge $((at_one * 98)) ] && [ $((at_two * 100)) -le $((at_one * 102)) ] ||
  fail "the calendar covers $at_two per mille at scale 2 against $at_one at scale 1"

# 5. A compositor with no wallpaper interface: the change fails, naming the setting.
new_session weston
spawn weston --backend=headless-backend.so --socket=wayland-weston --width=1280 --height=800 \
  >"$log" 2>&1
WAYLAND_DISPLAY=wayland-weston
export WAYLAND_DISPLAY
wait_for 20 test -S "$run/wayland-weston" || fail "weston did not start"
settings 0
if quick; then fail "quick change under weston succeeded"; fi
grep -q "WallpaperCommand" "$session/quick.err" || fail "weston's refusal said: $(cat "$session/quick.err")"
# The user's command is run instead, with the picture as one argument.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > %s/command.args\n' "$work" > "$work/set-wallpaper"
chmod 755 "$work/set-wallpaper"
settings 0 "WallpaperCommand=$work/set-wallpaper --centre %f"
quick || fail "the wallpaper command failed: $(cat "$session/quick.err")"
[ "$(head -1 "$work/command.args")" = --centre ] && [ "$(wc -l < "$work/command.args")" = 2 ] &&
  grep -qx "$work/system/MorvaneWallpaper-[0-9]*\.bmp" "$work/command.args" ||
  fail "the command got $(cat "$work/command.args")"
stop_compositor

echo "PASS in $((SECONDS - started)) s"
