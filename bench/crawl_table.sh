#!/usr/bin/env bash
# The whole crawl table, unattended: both generated sites at 100 ms per response, then, given a
# folder, a real manual served with no added latency. Every row runs the downloader's four
# variants (pages without and with the browser, K = 1 and 4) interleaved with wget and wget2;
# see bench/crawl_vs_wget.sh for the environment it passes on (DOWNLOADER, BASELINE, ROUNDS...).
#
#   bench/crawl_table.sh [MANUAL_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
echo "load: $(uptime)"
echo "== generated site, 56 pages, 560 pictures, 100 ms per response"
bench/crawl_vs_wget.sh 5 10 100
echo "== generated site, 211 pages, 3,165 pictures, 100 ms per response"
bench/crawl_vs_wget.sh 10 15 100
if [ -n "${1:-}" ]; then
  echo "== manual in $1, no added latency"
  bench/crawl_vs_wget.sh --dir "$1" 0
fi
echo "load: $(uptime)"
