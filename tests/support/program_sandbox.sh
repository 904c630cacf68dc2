# Sourced by the tests that run the built programs under a virtual X server: a temporary folder
# ($work) that every path the programs use points into, so no test touches the user's files;
# the plain X11 desktop; the platform plugin of the X server; and fail().
work=$(mktemp -d)
export MORVANE_HOME=$work/home MORVANE_SYSTEM_DIR=$work/system MORVANE_REGISTRY=$work/reg.ini
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
export MORVANE_DESKTOP=x11
unset QT_QPA_PLATFORM
mkdir -p "$MORVANE_HOME" "$MORVANE_SYSTEM_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
