#!/usr/bin/env bash
# The built morvane driven from outside, as a script or a desktop shortcut drives it (run by
# ctest inside xvfb-run and a private session bus): the command options and the session bus
# move, pause, query and show the running program; a moving command starts the program when
# none runs; the other commands say that none runs.
set -euo pipefail
morvane=$1
source "$(dirname "$0")/../support/program_sandbox.sh"
resident=
cleanup() {
  [ -n "$resident" ] && kill "$resident" 2>/dev/null || true
  [ -n "${monitor:-}" ] && kill "$monitor" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Three pictures of one colour each, stretched to the screen; hidden mode, a change every 30
# minutes, no calendar.
: > "$MORVANE_HOME/piclist.dat"
for c in red:ff0000 green:00ff00 blue:0000ff; do
  convert -size 320x256 "xc:#${c#*:}" -quality 95 "$work/${c%%:*}.jpg"
  printf '%s;320*256;%s\r\n' "${c%%:*}.jpg" "$work/${c%%:*}.jpg" >> "$MORVANE_HOME/piclist.dat"
done
printf '[Calender Settings]\r\nCalendarChecked=0\r\n[General Options]\r\nCurrentImageIndex=0\r\nOptionShowIcon=1\r\nOptionRotateType=3\r\nOptionRotateHours=30\r\n' > "$MORVANE_HOME/settings.ini"

pixel() { xwd -root -silent | convert xwd:- -depth 8 -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
near() { echo "$1 $2" | awk '{d=0; for (i=1;i<=3;i++) {x=$i-$(i+3); if (x<0) x=-x; if (x>d) d=x} exit !(d<=8)}'; }
# A corner clear of the window that --show opens.
shows() { local p; p=$(pixel 20 20); near "$p" "$2" || fail "after $1 the desktop is $p, not $2"; }
status() { "$morvane" --status; }
value() { status | sed -n "s/^$1: //p"; }

# Nothing runs: a query says so and starts nothing.
st=0; "$morvane" --status >"$work/out" 2>"$work/err" || st=$?
[ "$st" = 1 ] || fail "--status without a program exited $st"
grep -qx "morvane: morvane is not running" "$work/err" || fail "--status said: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "--status printed $(cat "$work/out")"
! "$morvane" --pause 2>/dev/null || fail "--pause without a program succeeded"

# A moving command starts the program for itself and answers at once, its output not held open
# by the program it left running.
start=$(date +%s)
out=$(timeout 60 "$morvane" --last) || fail "--last exited $?"
[ -z "$out" ] || fail "--last printed $out"
[ $(( $(date +%s) - start )) -lt 30 ] || fail "--last took too long"
shows --last "0 0 255"
resident=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.morvane.Wallpaper | sed -n "s/^(uint32 \([0-9]*\),)$/\1/p")
[ -n "$resident" ] || fail "the started program is not on the session bus"

status > "$work/status"
expected="picture: $work/blue.jpg
index: 3
count: 3
rotation: every 30 minutes"
[ "$(head -4 "$work/status")" = "$expected" ] || fail "status: $(cat "$work/status")"
grep -Eq '^minutes-to-next: (30\.0|29\.[0-9])$' "$work/status" || fail "status: $(cat "$work/status")"

# Every change is signalled on the bus, with the picture and its index from 1.
gdbus monitor --session --dest org.morvane.Wallpaper > "$work/signals" & monitor=$!
sleep 1
"$morvane" --previous
shows --previous "0 255 0"
for _ in $(seq 50); do grep -q "Changed" "$work/signals" && break; sleep 0.1; done
kill "$monitor"; wait "$monitor" 2>/dev/null || true
grep -q "org.morvane.Wallpaper.Changed ('$work/green.jpg', 2)" "$work/signals" ||
  fail "no Changed signal for --previous: $(cat "$work/signals")"
"$morvane" --first
shows --first "255 0 0"
"$morvane" --previous
[ "$(value index)" = 1 ] || fail "--previous moved past the first"
"$morvane" --next
shows --next "0 255 0"
grep -q "CurrentImageIndex=1" "$MORVANE_HOME/settings.ini" || fail "index not saved"

"$morvane" --pause
[ "$(value rotation)" = "paused, every 30 minutes" ] || fail "after --pause: $(status)"
[ "$(value minutes-to-next)" = -1 ] || fail "after --pause: $(status)"
"$morvane" --resume
[ "$(value rotation)" = "every 30 minutes" ] || fail "after --resume: $(status)"

# Hidden mode: only the hot key, or --show, opens the window.
! xdotool search --onlyvisible --name '^Morvane 4$' >/dev/null || fail "window open in hidden mode"
"$morvane" --show
xdotool search --sync --onlyvisible --name '^Morvane 4$' >/dev/null || fail "--show opened no window"

# The same over the session bus.
bus() { gdbus call --session --dest org.morvane.Wallpaper --object-path /org/morvane/Wallpaper \
  --method "org.morvane.Wallpaper.$1"; }
bus Last >/dev/null
shows Last "0 0 255"
bus First >/dev/null
shows First "255 0 0"
bus Next >/dev/null
shows Next "0 255 0"
bus Status > "$work/bus"
grep -q "'index': <2>" "$work/bus" || fail "Status over the bus: $(cat "$work/bus")"
grep -q "'picture': <'$work/green.jpg'>" "$work/bus" || fail "Status over the bus: $(cat "$work/bus")"
bus Pause >/dev/null
[ "$(value minutes-to-next)" = -1 ] || fail "Pause over the bus: $(status)"
grep -q "'minutes-to-next': <-1.0>" <(bus Status) || fail "Status over the bus when paused: $(bus Status)"
bus Resume >/dev/null

# An unreadable picture: the caller hears why and the wallpaper stays.
rm "$work/blue.jpg"
st=0; "$morvane" --last 2>"$work/err" || st=$?
[ "$st" = 1 ] || fail "--last to a missing picture exited $st"
grep -q "blue.jpg" "$work/err" || fail "--last to a missing picture said: $(cat "$work/err")"
shows "a failed --last" "0 255 0"

kill "$resident"
for _ in $(seq 100); do kill -0 "$resident" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$resident" 2>/dev/null || fail "the program did not end on SIGTERM"
resident=
echo "1 passed, 0 failed"
