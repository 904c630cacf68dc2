# Sourced by the wallpaper benches: a scratch folder $work, removed at exit, and a private X
# server of 1920 x 1080 for a session with no session bus, the C locale and the X11 desktop.
work=$(mktemp -d)
display=:$((200 + RANDOM % 200))
Xvfb "$display" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display LC_ALL=C MORVANE_DESKTOP=x11
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$work/run"
