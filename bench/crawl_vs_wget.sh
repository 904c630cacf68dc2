#!/usr/bin/env bash
# Whole-process comparison: the downloader's Quick Start against wget (and wget2 where Debian has
# it) on a generated site served on 127.0.0.1 with a fixed delay per response.
#
#   bench/crawl_vs_wget.sh [BRANCH] [PICS] [DELAY_MS]
# Environment: DOWNLOADER (a built downloader; default: a Release build in build-bench-crawl),
# THREADS (the downloader's DownloadThread setting, default 10), TOOLS (which of "wget wget2" to
# compare with; default both, wget2 only where it is installed).
set -euo pipefail
cd "$(dirname "$0")/.."
BRANCH=${1:-10}
PICS=${2:-15}
DELAY=${3:-100}
THREADS=${THREADS:-10}
PORT=${PORT:-18731}

# Bench-only tools: installed here, not by scripts/deps.
need=()
command -v wget >/dev/null || need+=(wget)
command -v bc >/dev/null || need+=(bc)
if ! command -v wget2 >/dev/null && apt-cache show wget2 >/dev/null 2>&1; then need+=(wget2); fi
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null 2>&1
fi

if [ -z "${DOWNLOADER:-}" ]; then
  cmake -S . -B build-bench-crawl -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF >/dev/null
  cmake --build build-bench-crawl --target downloader -j2 >/dev/null
  DOWNLOADER=build-bench-crawl/bin/downloader
fi

work=$(mktemp -d)
python3 bench/crawl_site.py "$PORT" "$BRANCH" "$PICS" "$DELAY" > "$work/site.txt" &
site=$!
cleanup() { kill "$site" 2>/dev/null || true; wait "$site" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/site.txt" ] && break; sleep 0.1; done
echo "site: $(head -1 "$work/site.txt"), ${DELAY} ms per response"
url="http://127.0.0.1:$PORT/index.html"

count() { if [ -d "$1" ]; then find "$1" -type f -name '*.jpg' | wc -l; else echo 0; fi; }
now() { date +%s.%N; }

# Ours: Quick Start's task record and storage, in a home of its own.
home="$work/home"
mkdir -p "$home"
printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessaly]\r\nDownloadThread=%s\r\n' "$THREADS" > "$work/registry.ini"
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu --disable-background-networking --disable-component-update"
fi
t0=$(now)
env MORVANE_HOME="$home" MORVANE_REGISTRY="$work/registry.ini" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" DBUS_SESSION_BUS_ADDRESS= QT_QPA_PLATFORM=offscreen \
    "$DOWNLOADER" --quick-start "$url" > "$work/ours.log" 2>"$work/ours.err"
t1=$(now)
ours_t=$(echo "$t1 - $t0" | bc)
ours_n=$(count "$home/pictures")
echo "downloader ($THREADS threads): $ours_n pictures in ${ours_t}s"

TOOLS=${TOOLS:-wget wget2}
if [[ " $TOOLS " == *" wget "* ]]; then
  t0=$(now)
  (cd "$work" && wget -q -r -l 3 -A jpg,jpeg,gif,bmp -P wget "$url" || true)
  t1=$(now)
  wget_t=$(echo "$t1 - $t0" | bc)
  wget_n=$(count "$work/wget")
  echo "wget -r -l 3: $wget_n pictures in ${wget_t}s"
  echo "ratio wget/downloader: $(echo "scale=2; $wget_t / $ours_t" | bc)"
fi
if [[ " $TOOLS " == *" wget2 "* ]] && command -v wget2 >/dev/null; then
  t0=$(now)
  (cd "$work" && wget2 -q -r -l 3 -A jpg,jpeg,gif,bmp --max-threads=10 -P wget2 "$url" || true)
  t1=$(now)
  wget2_t=$(echo "$t1 - $t0" | bc)
  wget2_n=$(count "$work/wget2")
  echo "wget2 --max-threads=10: $wget2_n pictures in ${wget2_t}s"
  echo "ratio wget2/downloader: $(echo "scale=2; $wget2_t / $ours_t" | bc)"
fi
