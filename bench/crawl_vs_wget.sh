#!/usr/bin/env bash
# Whole-process comparison: the downloader's Quick Start against wget and wget2 on a site served
# on 127.0.0.1, the runs interleaved in rounds so that every tool meets the same machine load.
#
#   bench/crawl_vs_wget.sh [BRANCH] [PICS] [DELAY_MS]     a generated site (default 10 15 100)
#   bench/crawl_vs_wget.sh --dir FOLDER [DELAY_MS]        the files of a folder (a real manual),
#                                                         crawled from its index.html
# Without a delay the site is served by nginx (Debian's nginx-light, installed here when missing)
# with a private configuration: two workers, sendfile, no ETag (same-size pages would share
# one, and wget2 skips those), many requests per kept-alive connection, no access log. A generated
# site is written to files for it. With a delay, the bench's Python server answers, each answer in
# one write, with a listen queue of 128.
# Environment:
#   DOWNLOADER  a built downloader (default: a Release build in build-bench-crawl)
#   BASELINE    another built downloader (an older build, say): when set, every variant is also
#               run with it, interleaved, under the name "base-PATH-kK"
#   THREADS     the downloader's DownloadThread setting (default 10)
#   VARIANTS    which downloader runs, each PATH:K with PATH "direct" (pages read without the
#               browser) or "browser" (every page in the embedded browser) and K the pages
#               loaded at once (default "direct:1 direct:4 browser:1 browser:4")
#   TOOLS       which of "wget wget2" to compare with (default both)
#   ROUNDS      rounds of the whole set (default 3); the medians are reported
#   LEVELS      wget's recursion depth (default 3 for a generated site, 10 for a folder)
#   SERVER      "nginx" or "python": which server answers (default nginx without a delay)
#   GALLERY     1: every generated page is a gallery of thumbnails linking to its pictures
#               (crawl_site.py); each run then also prints the requests for the full pictures
#               and the thumbnails, so that a picture fetched twice shows
# Prints one line per run, then per tool the median time, the median CPU time (user and system,
# of the tool and every process it started) and that per picture in milliseconds, the peak
# resident memory of its whole process tree (bench/tree_rss.py), the fewest pictures saved in a
# round, and the ratio of each downloader variant's time to wget2's and wget's.
set -euo pipefail
cd "$(dirname "$0")/.."

FOLDER=""
if [ "${1:-}" = "--dir" ]; then
  FOLDER=$(realpath "$2")
  DELAY=${3:-0}
  LEVELS=${LEVELS:-10}
else
  BRANCH=${1:-10}
  PICS=${2:-15}
  DELAY=${3:-100}
  LEVELS=${LEVELS:-3}
fi
THREADS=${THREADS:-10}
VARIANTS=${VARIANTS:-direct:1 direct:4 browser:1 browser:4}
TOOLS=${TOOLS:-wget wget2}
ROUNDS=${ROUNDS:-3}
if [ "$DELAY" = 0 ]; then SERVER=${SERVER:-nginx}; else SERVER=python; fi

# Bench-only tools: installed here, not by scripts/deps.
need=()
command -v wget >/dev/null || need+=(wget)
command -v wget2 >/dev/null || need+=(wget2)
[ "$SERVER" != nginx ] || [ -x /usr/sbin/nginx ] || need+=(nginx-light)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${need[@]}" >/dev/null
fi

if [ -z "${DOWNLOADER:-}" ]; then
  cmake -S . -B build-bench-crawl -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF >/dev/null
  cmake --build build-bench-crawl --target downloader downloader_windows -j2 >/dev/null
  DOWNLOADER=build-bench-crawl/bin/downloader
fi

work=$(mktemp -d)
# The server picks its own port (0) and reports it, so that runs never collide.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
if [ "$SERVER" = nginx ]; then
  root=$FOLDER
  if [ -z "$root" ]; then
    root="$work/site"
    python3 bench/crawl_site.py --write "$root" "$BRANCH" "$PICS" > "$work/site.txt"
  else
    html=$(find -L "$root" -iname '*.htm*' | wc -l)
    pics=$(find -L "$root" \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.gif' -o -iname '*.png' \
      -o -iname '*.bmp' \) | wc -l)
    echo "pages $html pictures $pics" > "$work/site.txt"
  fi
  mkdir -p "$work/nginx"
  cat > "$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes 2;
user $(id -un);
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log off;
  sendfile on;
  tcp_nopush on;
  etag off;
  keepalive_requests 100000;
  keepalive_timeout 60;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$port;
    root $root;
    index index.html;
  }
}
CONF
  /usr/sbin/nginx -e "$work/nginx/error.log" -p "$work/nginx" -c "$work/nginx/nginx.conf" 2> "$work/nginx/start.log" &
elif [ -n "$FOLDER" ]; then
  python3 bench/crawl_site.py "$port" --dir "$FOLDER" "$DELAY" > "$work/site.txt" &
else
  python3 bench/crawl_site.py "$port" "$BRANCH" "$PICS" "$DELAY" > "$work/site.txt" &
fi
site=$!
cleanup() { kill "$site" 2>/dev/null || true; wait "$site" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$work/site.txt" ] && python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1).close()' "$port" 2>/dev/null && break
  sleep 0.1
done
echo "site: $(head -1 "$work/site.txt"), ${DELAY} ms per response, served by $SERVER; downloader threads: $THREADS"
url="http://127.0.0.1:$port/index.html"

if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu --disable-background-networking --disable-component-update"
fi

count() {
  if [ -d "$1" ]; then
    find "$1" -type f \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.gif' -o -iname '*.png' \
      -o -iname '*.bmp' \) | wc -l
  else
    echo 0
  fi
}

# Runs one command, timed; appends "name seconds peak_kb pictures" to results.
measure() {
  local name=$1 dir=$2; shift 2
  rm -rf "$dir"; mkdir -p "$dir"
  python3 bench/tree_rss.py "$work/time" "$@" > "$work/out.log" 2> "$work/err.log" || true
  local t kb cpu n
  read -r t kb cpu < <(tail -1 "$work/time")
  n=$(count "$dir")
  local served=""
  [ "${GALLERY:-}" = 1 ] && [ "$SERVER" = python ] && served=" $(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())' "http://127.0.0.1:$port/__counts")"
  printf '%-16s %8.2f s %8.2f s CPU %8d KB %6d pictures%s\n' "$name" "$t" "$cpu" "$kb" "$n" "$served"
  echo "$name $t $kb $n $cpu" >> "$work/results"
}

downloader() {
  local path=$1 k=$2 home="$work/home-$1-$2" binary=${3:-$DOWNLOADER} prefix=${4:-ours}
  local inbrowser=0; [ "$path" = browser ] && inbrowser=1
  rm -rf "$home" "$work/config" "$work/data"
  mkdir -p "$home"
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessaly]\r\nDownloadThread=%s\r\nPagesAtOnce=%s\r\nPagesInBrowser=%s\r\n' \
    "$THREADS" "$k" "$inbrowser" > "$work/registry.ini"
  measure "$prefix-$path-k$k" "$home/pictures" \
    env MORVANE_HOME="$home" MORVANE_REGISTRY="$work/registry.ini" XDG_CONFIG_HOME="$work/config" \
      XDG_DATA_HOME="$work/data" DBUS_SESSION_BUS_ADDRESS= QT_QPA_PLATFORM=offscreen \
      "$binary" --quick-start "$url"
}

accept=jpg,jpeg,gif,bmp,png
for round in $(seq "$ROUNDS"); do
  echo "round $round"
  for v in $VARIANTS; do
    downloader "${v%%:*}" "${v##*:}"
    [ -z "${BASELINE:-}" ] || downloader "${v%%:*}" "${v##*:}" "$BASELINE" base
  done
  if [[ " $TOOLS " == *" wget "* ]]; then
    measure wget "$work/wget" sh -c "cd '$work' && wget -q -r -l $LEVELS -A $accept -P wget '$url'"
  fi
  if [[ " $TOOLS " == *" wget2 "* ]]; then
    measure wget2 "$work/wget2" sh -c \
      "cd '$work' && wget2 -q -r -l $LEVELS -A $accept --max-threads=10 -P wget2 '$url'"
  fi
done

echo
python3 - "$work/results" <<'EOF'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, t, kb, n, cpu = line.split()
    runs.setdefault(name, []).append((float(t), int(kb), int(n), float(cpu)))
med = {k: statistics.median(r[0] for r in v) for k, v in runs.items()}
print(f"{'tool':16} {'median s':>9} {'CPU s':>7} {'ms/pic':>7} {'peak MB':>8} {'pictures':>9} "
      f"{'/wget2':>7} {'/wget':>7}")
for name, v in runs.items():
    cpu = statistics.median(r[3] for r in v)
    peak = max(r[1] for r in v) / 1024
    pics = min(r[2] for r in v)
    per = f"{cpu * 1000 / pics:.2f}" if pics else "-"
    r2 = f"{med[name] / med['wget2']:.2f}" if "wget2" in med else "-"
    r1 = f"{med[name] / med['wget']:.2f}" if "wget" in med else "-"
    print(f"{name:16} {med[name]:9.2f} {cpu:7.2f} {per:>7} {peak:8.0f} {pics:9d} {r2:>7} {r1:>7}")
EOF
