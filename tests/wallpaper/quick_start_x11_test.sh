#!/usr/bin/env bash
# The built morvane in quick mode under a virtual X server (run by ctest inside xvfb-run), with
# no session bus at all: the environment names none (as in a bare X session) and the home folder
# is the test's, where the D-Bus library notes a bus it starts through the X server.
#  - Runs of quick mode end, each within its time, and start no bus of their own: none of them
#    builds a window it does not show, and no D-Bus client of theirs autolaunches a bus.
#    QUICK_RUNS sets how many (20 by default).
#  - piclist.dat lines that are refused at load (a name too long, a 10 MB line) are told on
#    standard error, and the change runs on the entries that loaded.
set -euo pipefail
morvane=$1
source "$(dirname "$0")/../support/program_sandbox.sh"
trap 'rm -rf "$work"' EXIT
unset DBUS_SESSION_BUS_ADDRESS
export HOME=$work/user
mkdir -p "$HOME"

convert -size 64x48 xc:'#336699' "$work/ok.jpg"
wallpaper=$MORVANE_SYSTEM_DIR/MorvaneWallpaper.bmp
settings() {
  printf '[Calender Settings]\r\nCalendarChecked=0\r\n[General Options]\r\nCurrentImageIndex=-1\r\n' \
    >"$MORVANE_HOME/settings.ini"
}

# Refused lines, then a valid entry: the change is made with it, and quick mode ends.
long_name=$(printf 'n%.0s' $(seq 300))
{
  printf '%s.jpg;64*48;%s\r\n' "$long_name" "$work/ok.jpg"
  printf 'big.jpg;64*48;'; head -c 10000000 /dev/zero | tr '\0' 'x'; printf '\r\n'
  printf 'ok.jpg;64*48;%s\r\n' "$work/ok.jpg"
} >"$MORVANE_HOME/piclist.dat"
settings
status=0
timeout 60 "$morvane" -Q 2>"$work/refused.err" >/dev/null || status=$?
[ "$status" = 0 ] || fail "refused lines: exit status $status: $(head -c 2000 "$work/refused.err")"
[ -s "$wallpaper" ] || fail "refused lines: no wallpaper was made"
grep -q 'left out' "$work/refused.err" || fail "refused lines not told: $(head -c 2000 "$work/refused.err")"
grep -q 'line 1: the name is longer' "$work/refused.err" || fail "line 1 not named"
grep -q 'line 2: the path is longer' "$work/refused.err" || fail "line 2 not named"
grep -q 'CurrentImageIndex=0' "$MORVANE_HOME/settings.ini" || fail "index not saved"

# A picture that is gone opens the error box, whose texts wake the accessibility bridge; the box
# is closed from outside, and the run ends without having looked for a bus through the X server.
printf 'gone.jpg;64*48;%s\r\n' "$work/gone.jpg" >"$MORVANE_HOME/piclist.dat"
settings
(timeout 60 "$morvane" -Q 2>"$work/gone.err" >/dev/null) & quick_pid=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Morvane 4$' | head -1) ||
  fail "no error box for a missing picture"
xdotool windowfocus --sync "$box" key Return
status=0
wait "$quick_pid" || status=$?
[ "$status" = 1 ] || fail "missing picture: exit status $status: $(cat "$work/gone.err")"

# Many runs in a row, each bounded: a run that waits for a bus fails here.
printf 'ok.jpg;64*48;%s\r\n' "$work/ok.jpg" >"$MORVANE_HOME/piclist.dat"
runs=${QUICK_RUNS:-20}
for i in $(seq "$runs"); do
  settings
  rm -f "$wallpaper"
  status=0
  timeout 20 "$morvane" -Q 2>"$work/run.err" >/dev/null || status=$?
  [ "$status" = 0 ] || fail "run $i of $runs: exit status $status: $(cat "$work/run.err")"
  [ -s "$wallpaper" ] || fail "run $i of $runs: no wallpaper"
done
# A bus started through the X server leaves its address here.
[ ! -e "$HOME/.dbus" ] || fail "a session bus was started: $(ls -R "$HOME/.dbus")"
echo "$runs quick runs without a session bus ended; 1 passed, 0 failed"
