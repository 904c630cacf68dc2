#!/usr/bin/env bash
# The desktop integration files against the desktop's own validators; any complaint fails.
#   validate.sh desktop FILE...   desktop-file-validate (errors, warnings and hints)
#   validate.sh metainfo FILE     appstreamcli validate --no-net
#   validate.sh man FILE...       each page renders with man -l, groff warnings on
set -euo pipefail
kind=$1
shift
export LC_ALL=C.UTF-8
failed=0
fail() { echo "FAIL: $*" >&2; failed=$((failed + 1)); }
for f in "$@"; do
  case "$kind" in
    desktop)
      out=$(desktop-file-validate "$f" 2>&1) || fail "$f is not a valid desktop entry"
      [ -z "$out" ] || fail "$f: $out"
      ;;
    metainfo)
      appstreamcli validate --no-net --no-color "$f" || fail "$f is not valid AppStream metainfo"
      ;;
    man)
      warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$f" 2>&1 >/dev/null) || fail "$f: man failed"
      [ -z "$warnings" ] || fail "$f: $warnings"
      MANWIDTH=80 man -E UTF-8 -l "$f" 2>/dev/null | grep -q '^NAME' || fail "$f has no NAME section"
      ;;
    *) echo "usage: validate.sh desktop|metainfo|man FILE..." >&2; exit 2 ;;
  esac
done
[ "$failed" -eq 0 ] || exit 1
echo "$# passed, 0 failed"
