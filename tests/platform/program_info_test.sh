#!/usr/bin/env bash
# Every program answers --help and --version on the terminal and exits 0, with no display to
# reach, nothing on standard error (no toolkit or browser start-up) and no file written.
# In a Chinese session (--chinese) the help is the translated one, Simplified or Traditional.
# Usage: program_info_test.sh [--chinese] PROGRAM...
set -euo pipefail
chinese=0
if [ "${1:-}" = --chinese ]; then chinese=1; shift; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MORVANE_HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export MORVANE_REGISTRY=$work/reg.ini XDG_RUNTIME_DIR=$work/run
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
fail() { echo "FAIL: $*" >&2; exit 1; }
if [ "$chinese" = 1 ]; then
  for program in "$@"; do
    name=$(basename "$program")
    "$program" --help >"$work/out"
    english=$(head -1 "$work/out")
    for language in zh_CN zh_TW; do
      LANGUAGE=$language "$program" --help >"$work/out"
      first=$(head -1 "$work/out")
      [ "$first" != "$english" ] || fail "$name --help is not translated for $language"
      printf '%s' "$first" | grep -qP '\p{Han}' || fail "$name --help for $language: $first"
    done
  done
  echo "1 passed, 0 failed"
  exit 0
fi
for program in "$@"; do
  name=$(basename "$program")
  for args in --help -h --version -V; do
    status=0
    timeout 20 "$program" "$args" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 0 ] || fail "$name $args exited with $status"
    [ ! -s "$work/err" ] || fail "$name $args wrote to standard error: $(head -3 "$work/err")"
    case $args in
      --help|-h) head -1 "$work/out" | grep -q "^Usage: $name " || fail "$name $args: $(head -1 "$work/out")" ;;
      *) [ "$(cat "$work/out")" = "$name 4.00" ] || fail "$name $args: $(cat "$work/out")" ;;
    esac
  done
done
[ -z "$(ls -A "$work" | grep -v -e '^out$' -e '^err$')" ] || fail "files written: $(ls -A "$work")"
echo "1 passed, 0 failed"
