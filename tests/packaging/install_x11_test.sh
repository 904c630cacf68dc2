#!/usr/bin/env bash
# The programs as installed, run as a user of the installed copy would, under a virtual X server
# (run by ctest inside xvfb-run, 1280x1024x24): the prefix is laid out as a desktop expects, the
# user's files go to $XDG_DATA_HOME/morvane and nowhere else, quick mode changes the background,
# morvane-cal and its manual page work, and each menu entry's program opens a window that the
# desktop ties back to that entry.
#   install_x11_test.sh DATA_SOURCE_DIR --build BUILD_DIR   installs BUILD_DIR into a new prefix
#   install_x11_test.sh DATA_SOURCE_DIR --prefix PREFIX     an installed package (/usr)
set -euo pipefail
data_source=$1
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

case "$2" in
  --build)
    prefix=$work/prefix
    cmake --install "$3" --prefix "$prefix" >/dev/null || fail "cmake --install failed" ;;
  --prefix) prefix=$3 ;;
  *) echo "usage: install_x11_test.sh DATA_SOURCE_DIR --build BUILD_DIR | --prefix PREFIX" >&2; exit 2 ;;
esac

# The layout: programs, every shipped data file, menu entries, icons, metainfo, manual pages.
for p in morvane downloader Morvane.SCR morvane-cal; do
  [ -x "$prefix/bin/$p" ] || fail "bin/$p is not installed"
done
for f in "$data_source"/*; do
  name=$(basename "$f")
  [ "$name" = CMakeLists.txt ] && continue
  cmp -s "$f" "$prefix/share/morvane/$name" || fail "share/morvane/$name is not the shipped file"
done
entries=("$prefix"/share/applications/org.morvane.*.desktop)
[ ${#entries[@]} -eq 3 ] || fail "expected 3 menu entries, found ${#entries[@]}"
for page in morvane downloader morvane-cal Morvane.SCR; do
  [ -f "$prefix/share/man/man1/$page.1.gz" ] || fail "no manual page for $page"
done
metainfo=$prefix/share/metainfo/org.morvane.Morvane.metainfo.xml
for id in $(grep -o '<launchable type="desktop-id">[^<]*' "$metainfo" | sed 's/.*>//'); do
  [ -f "$prefix/share/applications/$id" ] || fail "the metainfo launches $id, which is not installed"
done
key() { sed -n "s/^$2=//p" "$1" | head -n 1; }
for entry in "${entries[@]}"; do
  icon=$(key "$entry" Icon)
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry: no SVG icon $icon"
  for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ "$(identify -format '%wx%h' "$png")" = "${size}x$size" ] || fail "$png is not ${size}x$size"
  done
  exe=$(key "$entry" Exec | cut -d' ' -f1)
  [ -x "$prefix/bin/$exe" ] || fail "$entry starts $exe, which is not installed"
done

# A user with no files yet; the programs run from the prefix, found through PATH as the menu
# entries start them.
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/run MORVANE_DESKTOP=x11 PATH=$prefix/bin:$PATH
unset MORVANE_HOME MORVANE_SYSTEM_DIR MORVANE_REGISTRY QT_QPA_PLATFORM
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
user=$XDG_DATA_HOME/morvane
touch "$work/started"

timeout 60 morvane -Q || fail "the first quick start exited with $?"
[ "$(cd "$user" && find . -mindepth 1 | sort | tr '\n' ' ')" = "./settings.ini " ] ||
  fail "the first start left more than its settings: $(cd "$user" && find . -mindepth 1)"
[ ! -e "$XDG_CONFIG_HOME/morvane" ] || fail "the first start made a settings folder"

# With a picture in the list the background changes and the wallpaper is written to the user's
# folder.
convert -size 64x48 xc:'#00ff00' "$work/green.bmp"
printf 'green.bmp;1 KB;%s\r\n' "$work/green.bmp" > "$user/piclist.dat"
timeout 60 morvane -Q || fail "quick start with a picture exited with $?"
[ "$(identify -format '%wx%h' "$user/system/MorvaneWallpaper.bmp")" = 1280x1024 ] ||
  fail "no screen-sized wallpaper in $user/system"
xprop -root _XROOTPMAP_ID | grep 'pixmap id' >/dev/null || fail "the root background was not set"

out=$(morvane-cal --color=never 2026 2) || fail "morvane-cal exited with $?"
grep -q 'February 2026' <<<"$out" || fail "morvane-cal printed no month: $out"
grep -q '春节' <<<"$out" || fail "morvane-cal printed no festival: $out"
for page in morvane-cal Morvane.SCR; do
  [ "$(man -w "$page")" = "$prefix/share/man/man1/$page.1.gz" ] ||
    fail "man finds no page for $page beside the installed program"
done
[ "$(morvane-cal --version)" = "morvane-cal 4.00" ] || fail "morvane-cal --version: $(morvane-cal --version)"

# Each menu entry's program shows a window whose class is the entry's StartupWMClass and which
# carries an icon.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0:detect_leaks=0
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu --disable-background-networking --disable-component-update"
printf '[General Options]\r\nOptionStartMin=0\r\n' >> "$user/settings.ini"
# The first visible window of a process, waited for up to 60 s; a window that goes away while the
# windows are listed is only retried.
visible_window() {
  local w
  for _ in $(seq 300); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}
for entry in "${entries[@]}"; do
  read -r -a command <<<"$(key "$entry" Exec)"
  "${command[@]}" >/dev/null 2>&1 & pid=$!
  pids+=("$pid")
  window=$(visible_window "$pid") || fail "$entry: no window from ${command[*]}"
  class=$(xprop -id "$window" WM_CLASS | sed 's/.*", "\(.*\)"$/\1/')
  [ "$class" = "$(key "$entry" StartupWMClass)" ] ||
    fail "$entry: window class '$class', entry says '$(key "$entry" StartupWMClass)'"
  xprop -id "$window" _NET_WM_ICON | grep 'Icon (' >/dev/null || fail "$entry: the window has no icon"
  kill "$pid"
done

changed=$(find "$prefix/bin" "$prefix/share/morvane" -newer "$work/started")
[ -z "$changed" ] || fail "the programs wrote into the installed prefix: $changed"
echo "1 passed, 0 failed"
