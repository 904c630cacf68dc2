# Sourced by the tests that run the built programs under a virtual X server: a temporary folder
# ($work) that every path the programs use points into, so no test touches the user's files;
# the plain X11 desktop; the platform plugin of the X server; and fail().
work=$(mktemp -d)
export MORVANE_HOME=$work/home MORVANE_SYSTEM_DIR=$work/system MORVANE_REGISTRY=$work/reg.ini
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
export MORVANE_DESKTOP=x11
# No session bus unless the test starts one: an address where none answers, so that neither the
# programs nor Qt's accessibility bridge start one of their own through the X server
# (autolaunch), which can keep a program waiting.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=$work/no-session-bus}
unset QT_QPA_PLATFORM
mkdir -p "$MORVANE_HOME" "$MORVANE_SYSTEM_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
