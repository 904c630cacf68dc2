#!/usr/bin/env bash
# The built morvane under a virtual X server (run by ctest inside xvfb-run) as a session treats
# it: with no tray it opens its window, and a tray started later gets its icon; the index of the
# picture showing is stored at every change and again when SIGTERM, SIGINT or SIGHUP ends it;
# a quick start with an empty list says so on the terminal.
set -euo pipefail
morvane=$1
source "$(dirname "$0")/../support/program_sandbox.sh"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
unset DBUS_SESSION_BUS_ADDRESS
settings=$MORVANE_HOME/settings.ini
stored() { sed -n 's/^CurrentImageIndex=\([-0-9]*\).*/\1/p' "$settings"; }
wait_for() { for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }

err=$(timeout 60 "$morvane" -Q 2>&1 >/dev/null) || fail "quick start with no pictures exited with $?"
grep -q 'picture list is empty' <<<"$err" || fail "empty list not reported: $err"

# Three pictures; "Minimize on startup" is on, as by default.
for f in a b c; do convert -size 64x48 xc:'#336699' "$work/$f.jpg"; done
for f in a b c; do printf '%s.jpg;64*48;%s\r\n' "$f" "$work/$f.jpg"; done >"$MORVANE_HOME/piclist.dat"
printf '[Calender Settings]\r\nCalendarChecked=0\r\n[General Options]\r\nCurrentImageIndex=0\r\n' >"$settings"

# No tray: the window opens; a tray started afterwards receives the icon.
"$morvane" & resident=$!; pids+=("$resident")
xdotool search --sync --onlyvisible --name '^Morvane 4$' >/dev/null || fail "no window without a tray"
wait_for '[ "$(stored)" = 1 ]' || fail "the start's change was not stored ($(stored))"
trayer & pids+=($!)
panel=$(xdotool search --sync --classname '^panel$' | head -1)
wait_for 'xwininfo -tree -id "$panel" | grep -q "\"Morvane 4\""' || fail "no icon in the tray"

# A kill leaves the index of the picture showing, stored when it changed.
kill -KILL "$resident"; wait "$resident" 2>/dev/null || true
[ "$(stored)" = 1 ] || fail "index lost by a kill: $(stored)"

# Each request to end runs the close sequence, which saves the index again (the file is changed
# behind the program's back to see it), and the program ends by that signal. With the tray
# running, the start goes to the tray.
n=2
for sig in TERM INT HUP; do
  "$morvane" & resident=$!; pids+=("$resident")
  wait_for '[ "$(stored)" = "$n" ]' || fail "start $sig: stored $(stored), not $n"
  sleep 0.3
  xdotool search --onlyvisible --name '^Morvane 4$' >/dev/null 2>&1 && fail "window shown with a tray"
  printf '[General Options]\r\nCurrentImageIndex=9\r\n' >"$settings"
  kill -"$sig" "$resident"
  status=0; wait "$resident" || status=$?
  [ "$status" = $((128 + $(kill -l "$sig"))) ] || fail "SIG$sig ended it with status $status"
  [ "$(stored)" = "$n" ] || fail "SIG$sig stored $(stored), not $n"
  printf '[Calender Settings]\r\nCalendarChecked=0\r\n[General Options]\r\nCurrentImageIndex=%s\r\n' "$n" >"$settings"
  n=$(( (n + 1) % 3 ))
done
echo "1 passed, 0 failed"
