#!/usr/bin/env bash
# Whole-process comparison: `morvane -Q` against `feh --no-fehbg --bg-center` on the same large
# photos (JPEG at two sizes, and the smaller one as PNG and as WebP) with a 1920x1080 virtual
# screen, pair by pair in one run. Reports wall time
# (median of the runs), their ratio and the median ratio of the pairs, peak resident memory and
# page faults of each, with the calendar off and with the calendar and today's notice on; then
# the cost of the calendar and notice alone, from runs with and without them interleaved.
# The time a page fault takes differs much between machines, and the two programs make very
# different numbers of them. So the last column also gives the median pair ratio as it would be
# where the first write to a fresh 4 KiB page costs MODEL_US microseconds (10 by default): each
# run's time plus its page faults times the difference between that cost and this machine's,
# which bench/first_touch_cost.c measures; feh_model_s is feh's time so modelled.
# With BEFORE=path/to/another/morvane, that build runs too, in turn with the two others, and a
# second table compares both builds with feh: time, CPU time (user + system) and peak memory.
# Usage: [PAUSE=seconds] [NO_SESSION_BUS=1] [MODEL_US=us] [KINDS="jpg png webp"] [BEFORE=path]
#        bench/wallpaper_vs_feh.sh [runs]
# (needs a release build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-7}
bin=$root/build/bin/morvane
[ -x "$bin" ] || { echo "build first: scripts/build release" >&2; exit 1; }
need=()
command -v feh >/dev/null || need+=(feh)
[ -x /usr/bin/time ] || need+=(time)
command -v convert >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${need[@]}"
fi

work=${BENCH_DIR:-$root/build/bench-wallpaper}
mkdir -p "$work/pics"
cc -O2 -o "$work/first_touch_cost" "$root/bench/first_touch_cost.c"
page_us=$("$work/first_touch_cost")
model_us=${MODEL_US:-10}
echo "first write to a fresh 4 KiB page: $page_us us here; model_r assumes $model_us us"
for size in 4000x3000 6000x4000; do
  f=$work/pics/photo-$size.jpg
  # Smooth shapes with a little grain: sizes and decode times like those of camera photos.
  [ -f "$f" ] || convert -size "$size" plasma:fractal -blur 0x2 -attenuate 0.3 +noise Gaussian -quality 88 "$f"
done
# The same photo as an 8-bit PNG and a lossy WebP, as a downloader saves them from the web.
photo=$work/pics/photo-4000x3000
[ -f "$photo.png" ] || convert "$photo.jpg" -depth 8 "$photo.png"
[ -f "$photo.webp" ] || convert "$photo.jpg" -quality 88 "$photo.webp"
pictures=()
for kind in ${KINDS:-jpg png webp}; do pictures+=("$work"/pics/*."$kind"); done

display=:$((200 + RANDOM % 200))
Xvfb "$display" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# A desktop session has a session bus. Without one, the first bus user of each run (Qt's
# accessibility bridge) would have the D-Bus library look for a bus through the X server and
# wait for a helper process; NO_SESSION_BUS=1 measures that case.
bus_pid=
if [ -z "${NO_SESSION_BUS:-}" ] && command -v dbus-daemon >/dev/null; then
  read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
  export DBUS_SESSION_BUS_ADDRESS
else
  unset DBUS_SESSION_BUS_ADDRESS
fi
trap 'kill $xvfb $bus_pid 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display

# One run: prints "seconds peak-kilobytes page-faults cpu-seconds" (wall time from the shell's microsecond
# clock; page faults are the first touches of fresh memory, whose cost differs much between
# machines). PAUSE=seconds waits before each run, so that memory freed by the last run has been
# handed back and each run starts cold.
measure() {
  [ -n "${PAUSE:-}" ] && sleep "$PAUSE"
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%M %R %U %S' -o "$work/time.txt" "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v t="$(tail -1 "$work/time.txt")" \
    'BEGIN {split(t, v, " "); printf "%.4f %d %d %.3f\n", e - s, v[1], v[2], v[3] + v[4]}'
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# Settings for quick mode in folder $1: the calendar and today's notice both on ($2 = 1) or off.
# The notice's date is written as Qt's C locale writes it; morvane runs with LC_ALL=C.
overlay_home() {
  printf '[Calender Settings]\r\nCalendarChecked=%s\r\nCalendarLocation=2\r\n[Notice Settings]\r\nNoticeChecked=%s\r\n[General Options]\r\nOptionShowIcon=1\r\nCurrentImageIndex=-1\r\n' "$2" "$2" > "$1/settings.ini"
  local today; today=$(LC_ALL=C date +'%-d %b %Y')
  printf '%s[separator]%s[separator]"Dentist at 10:30"\r\n' "$today" "$today" > "$1/noticelist.dat"
  # The style the settings page stores by default.
  printf '[FONTS]\r\nYear.Name=Impact\r\nYear.Size=26\r\nYear.Color=#08700B\r\nYear.Style=Bold\r\nWeek.Name=Impact\r\nWeek.Size=11\r\nWeek.Color=#B7F6B9\r\nWeek.Style=\r\nGL_l.Name=Impact\r\nGL_l.Size=20\r\nGL_l.Color=#035405\r\nGL_l.Style=\r\n[COLORS]\r\nSX=#889900\r\nWDS=#077509\r\n[SIZES]\r\nWnl.W=350\r\nWnl.H=340\r\n' > "$1/style.ini"
}

rm -f "$work/builds.txt"
printf '%-33s %10s %10s %7s %7s %11s %8s %10s %9s %8s %12s\n' picture morvane_s feh_s ratio \
  pair_r morvane_MB feh_MB morvane_pf feh_pf model_r feh_model_s
for calendar in 0 1; do
  for f in "${pictures[@]}"; do
    home=$work/home
    rm -rf "$home"; mkdir -p "$home/system"
    printf '%s;0*0;%s\r\n' "$(basename "$f")" "$f" > "$home/piclist.dat"
    overlay_home "$home" "$calendar"
    : > "$work/m.txt"; : > "$work/f.txt"; : > "$work/b.txt"
    for _ in $(seq "$runs"); do
      if [ -n "${BEFORE:-}" ]; then
        sed -i 's/^CurrentImageIndex=.*/CurrentImageIndex=-1\r/' "$home/settings.ini"
        MORVANE_HOME=$home MORVANE_SYSTEM_DIR=$home/system MORVANE_DESKTOP=x11 LC_ALL=C measure "$BEFORE" -Q >> "$work/b.txt"
      fi
      # Each run starts from the same stored index, so every run shows this picture.
      sed -i 's/^CurrentImageIndex=.*/CurrentImageIndex=-1\r/' "$home/settings.ini"
      MORVANE_HOME=$home MORVANE_SYSTEM_DIR=$home/system MORVANE_DESKTOP=x11 LC_ALL=C measure "$bin" -Q >> "$work/m.txt"
      measure feh --no-fehbg --bg-center "$f" >> "$work/f.txt"
    done
    column() { cut -d' ' -f"$1" "$2" | median; }
    mt=$(column 1 "$work/m.txt"); ft=$(column 1 "$work/f.txt")
    mm=$(column 2 "$work/m.txt"); fm=$(column 2 "$work/f.txt")
    mp=$(column 3 "$work/m.txt"); fp=$(column 3 "$work/f.txt")
    # The median of the ratios of the runs made one after the other, steadier than the ratio of
    # the medians when the machine's speed drifts.
    pr=$(paste -d' ' "$work/m.txt" "$work/f.txt" | awk '{print $1 / $5}' | median)
    mr=$(paste -d' ' "$work/m.txt" "$work/f.txt" | awk -v d="$model_us" -v h="$page_us" \
      '{e = (d - h) / 1e6; print ($1 + $3 * e) / ($5 + $7 * e)}' | median)
    fmt=$(awk -v d="$model_us" -v h="$page_us" '{print $1 + $3 * (d - h) / 1e6}' "$work/f.txt" | median)
    label=$(basename "$f" .jpg); [ "$calendar" = 1 ] && label="$label +cal+notice"
    # The second table: each build against feh, time (pair ratio), CPU and peak memory.
    for build in b m; do
      [ -s "$work/$build.txt" ] || continue
      name=after; [ "$build" = b ] && name=before
      paste -d' ' "$work/$build.txt" "$work/f.txt" | awk -v l="$label" -v n="$name" '
        {t[NR] = $1 / $5; c[NR] = $4 / $8; w[NR] = $1; u[NR] = $4; m[NR] = $2 / 1024; fm[NR] = $6 / 1024}
        function med(a,   k, i, j, x) {k = 0; for (i in a) x[++k] = a[i];
          for (i = 2; i <= k; i++) for (j = i; j > 1 && x[j-1] > x[j]; j--) {v = x[j]; x[j] = x[j-1]; x[j-1] = v}
          return k % 2 ? x[(k+1)/2] : (x[k/2] + x[k/2+1]) / 2}
        END {printf "%-33s %-6s time %.3f s  ratio %.2f  CPU %.3f s  CPU ratio %.2f  RSS %.1f MB (feh %.1f MB)\n",
             l, n, med(w), med(t), med(u), med(c), med(m), med(fm)}' >> "$work/builds.txt"
    done
    awk -v l="$label" -v mt="$mt" -v ft="$ft" -v pr="$pr" -v mm="$mm" -v fm="$fm" -v mp="$mp" \
      -v fp="$fp" -v mr="$mr" -v fmt="$fmt" \
      'BEGIN {printf "%-33s %10.3f %10.3f %7.2f %7.2f %11.1f %8.1f %10d %9d %8.2f %12.3f\n",
      l, mt, ft, mt/ft, pr, mm/1024, fm/1024, mp, fp, mr, fmt}'
  done
done

[ -s "$work/builds.txt" ] && { echo; echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"; cat "$work/builds.txt"; rm -f "$work/builds.txt"; }

# The calendar and notice alone: quick mode on the 4000x3000 photo with both off, both on, and
# both on with the sheets an earlier start kept removed first (the day's first start, which
# loads the fonts and draws), run after run in turn. Goal: the median of the pair differences
# at most 10 ms.
f=$work/pics/photo-4000x3000.jpg
for calendar in 0 1 2; do
  home=$work/home$calendar
  rm -rf "$home"; mkdir -p "$home/system"
  printf '%s;0*0;%s\r\n' "$(basename "$f")" "$f" > "$home/piclist.dat"
  overlay_home "$home" "$((calendar > 0))"
done
: > "$work/off.txt"; : > "$work/on.txt"; : > "$work/first.txt"
for round in $(seq "$runs"); do
  # Each round starts with another of the three, so that none always runs after the same one.
  for k in 0 1 2; do
    calendar=$(( (k + round) % 3 ))
    home=$work/home$calendar
    sed -i 's/^CurrentImageIndex=.*/CurrentImageIndex=-1\r/' "$home/settings.ini"
    out=$work/off.txt; [ "$calendar" = 1 ] && out=$work/on.txt
    [ "$calendar" = 2 ] && { out=$work/first.txt; rm -rf "$home/system/overlays"; }
    MORVANE_HOME=$home MORVANE_SYSTEM_DIR=$home/system MORVANE_DESKTOP=x11 LC_ALL=C measure "$bin" -Q >> "$out"
  done
done
off=$(cut -d' ' -f1 "$work/off.txt" | median)
for kind in on first; do
  on=$(cut -d' ' -f1 "$work/$kind.txt" | median)
  diff=$(paste -d' ' "$work/off.txt" "$work/$kind.txt" | awk '{print $5 - $1}' | median)
  label="on"; [ "$kind" = first ] && label="on, day's first start"
  awk -v off="$off" -v on="$on" -v d="$diff" -v l="$label" 'BEGIN {printf "calendar+notice cost, 4000x3000 at 1920x1080: off %.3f s, %s %.3f s, median pair difference %+.1f ms (goal <= 10 ms)\n", off, l, on, d * 1000}'
done
