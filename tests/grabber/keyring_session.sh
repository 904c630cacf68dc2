#!/bin/sh
# Runs the test program given as $1 inside a private D-Bus session whose gnome-keyring is
# unlocked; the key ring's files live in a temporary folder removed afterwards.
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"
export XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
dbus-run-session -- sh -c '
    printf "keyring-test-password" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    exec "$0"' "$1"
