#!/usr/bin/env bash
# The built morvane in quick mode under a virtual X server (run by ctest inside xvfb-run): a
# change that fails says why on standard error and exits 1; the program ends after the error box
# of a picture that cannot be shown, as after a change; a working change exits 0 in silence.
set -euo pipefail
morvane=$1
source "$(dirname "$0")/../support/program_sandbox.sh"
trap 'rm -rf "$work"' EXIT
unset DBUS_SESSION_BUS_ADDRESS

convert -size 64x48 xc:'#336699' "$work/ok.jpg"
# Too wide for the resampler: it loads, but cannot be fitted to the screen.
python3 - "$work/wide.bmp" <<'PY'
import struct, sys
w, h = 65537, 200
row = (w + 31) // 32 * 4
pixels = 14 + 40 + 8
with open(sys.argv[1], 'wb') as f:
    f.write(b'BM' + struct.pack('<IHHI', pixels + row * h, 0, 0, pixels))
    f.write(struct.pack('<IiiHHIIiiII', 40, w, h, 1, 1, 0, row * h, 2835, 2835, 2, 0))
    f.write(bytes([0, 0, 0, 0, 255, 255, 255, 0]) + bytes(row * h))
PY

# Runs a quick start over one piclist.dat line; prints "status|standard error".
quick() {
  printf '%s\r\n' "$1" >"$MORVANE_HOME/piclist.dat"
  printf '[Calender Settings]\r\nCalendarChecked=0\r\n[General Options]\r\nCurrentImageIndex=-1\r\n' \
    >"$MORVANE_HOME/settings.ini"
  local status=0 err
  err=$(timeout 60 "$morvane" -Q 2>&1 >/dev/null) || status=$?
  echo "$status|$err"
}
expect_failure() { # name, result, words the message must hold
  [ "${2%%|*}" = 1 ] || fail "$1: exit status ${2%%|*}, expected 1 (${2#*|})"
  grep -q "the wallpaper was not changed" <<<"${2#*|}" || fail "$1: no message: ${2#*|}"
  grep -qi -- "$3" <<<"${2#*|}" || fail "$1: message does not say '$3': ${2#*|}"
}

r=$(quick "ok.jpg;64*48;$work/ok.jpg")
[ "$r" = "0|" ] || fail "a working change: $r"

r=$(quick "wide.bmp;65537*200;$work/wide.bmp")
expect_failure "a picture too wide to fit" "$r" "too large to resize"

r=$(quick ";;")
expect_failure "an entry with an empty path" "$r" "no file path"

# The wallpaper folder cannot be made: a file stands where its parent should be.
: >"$work/not-a-folder"
r=$(MORVANE_SYSTEM_DIR=$work/not-a-folder/system quick "ok.jpg;64*48;$work/ok.jpg")
expect_failure "an unwritable wallpaper folder" "$r" "MorvaneWallpaper.bmp"

# A picture that is gone: the error box (nobody clicks it here, so it is closed from outside),
# then quick mode ends with the index moved on, as after a change.
printf 'gone.jpg;64*48;%s\r\n' "$work/gone.jpg" >"$MORVANE_HOME/piclist.dat"
printf '[General Options]\r\nCurrentImageIndex=-1\r\n' >"$MORVANE_HOME/settings.ini"
status=0
(timeout 60 "$morvane" -Q 2>"$work/gone.err" >/dev/null) & quick_pid=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Morvane 4$' | head -1) ||
  fail "no error box for a missing picture"
xdotool windowfocus --sync "$box" key Return
wait "$quick_pid" || status=$?
[ "$status" = 1 ] || fail "missing picture: exit status $status: $(cat "$work/gone.err")"
grep -q 'gone.jpg' "$work/gone.err" || fail "missing picture not named: $(cat "$work/gone.err")"
grep -q 'CurrentImageIndex=0' "$MORVANE_HOME/settings.ini" || fail "index not saved on leaving"
echo "1 passed, 0 failed"
