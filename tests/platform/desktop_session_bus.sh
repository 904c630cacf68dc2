#!/bin/sh
# Runs a test program inside a private session bus, with a home and XDG folders of its own, so
# that services the bus starts (xfconfd) keep their files out of the user's.
set -eu
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvane-bus-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_CACHE_HOME="$scratch/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
