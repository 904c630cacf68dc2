#!/usr/bin/env bash
# The built morvane under a virtual X server (run by ctest inside xvfb-run, 1280x1024x24) with a
# folder holding a picture of every kind, added as the window's folder add does: every entry has
# its upright size, and quick mode makes each one the wallpaper, read back upright from the
# server (red, green, blue and white quarters from the top left).
# Usage: program_kinds_x11_test.sh MORVANE MAKE_PICTURE_FOLDER
set -euo pipefail
morvane=$1
make_folder=$2
source "$(dirname "$0")/../support/program_sandbox.sh"
trap 'rm -rf "$work"' EXIT

# 320x256 has the screen's proportions: each picture is stretched to the whole screen.
QT_QPA_PLATFORM=offscreen "$make_folder" "$work/pics" 320 256 > "$work/entries.txt" \
  || fail "the folder was not added"
count=$(wc -l < "$work/entries.txt")
[ "$count" -eq 10 ] || fail "$count entries"
while read -r name size; do
  [ "$size" = "320*256" ] || fail "$name is listed as $size"
done < "$work/entries.txt"
printf '[Calender Settings]\r\nCalendarChecked=0\r\n[General Options]\r\nCurrentImageIndex=-1\r\n' > "$MORVANE_HOME/settings.ini"

# The colours at the middles of the four quarters, "r g b" each, from one capture of the root.
quarters() {
  local f=""
  for p in "320,256" "960,256" "320,768" "960,768"; do
    f="$f%[fx:int(255*p{$p}.r)] %[fx:int(255*p{$p}.g)] %[fx:int(255*p{$p}.b)] "
  done
  xwd -root -silent | convert xwd:- -depth 8 -format "$f" info:
}
expected="255 0 0 0 255 0 0 0 255 255 255 255"
# Lossy kinds change colours a little; a picture lying on its side would swap them outright.
near() { echo "$1 $2" | awk '{d=0; for (i=1;i<=12;i++) {x=$i-$(i+12); if (x<0) x=-x; if (x>d) d=x} exit !(d<=40)}'; }
index=0
while read -r name size; do
  timeout 60 "$morvane" -Q || fail "quick mode exited with $? for $name"
  grep -q "CurrentImageIndex=$index" "$MORVANE_HOME/settings.ini" || fail "index not saved as $index"
  got=$(quarters)
  near "$got" "$expected" || fail "$name shows quarters $got"
  echo "ok $name: $got"
  index=$((index + 1))
done < "$work/entries.txt"
echo "1 passed, 0 failed"
