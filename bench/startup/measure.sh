#!/usr/bin/env bash
# Start-up, memory and idle cost of the built game in a real X server:
#   - time from exec to the first mapped window "Moxbel" (best of N warm runs),
#   - resident memory at the title menu with the music playing,
#   - CPU time and context switches over 10 idle seconds at the title menu and then during play
#     with no input, per thread, and beside it the CPU time of a program that does nothing but
#     wake once a tick (what waking alone costs here).
# Usage: [MUSIC=0] [CLOCK=1] bench/startup/measure.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
build=$(cd "$build" && pwd)
work=$(mktemp -d)
trap 'kill $xpid 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build"/moxbel "$build"/*.WAV "$build"/*.MID "$build"/moxbel32.hlp "$work"/
mkdir -m 700 "$work/xdg"
# MUSIC=0 measures the title menu without music (option.dat: music off, sound on, fitting on).
if [ "${MUSIC:-1}" = 0 ]; then printf '\0\0\0\0\1\0\0\0\1\0\0\0' > "$work/option.dat"; fi
# CLOCK=1 measures play with the time shown in the caption (extras.ini: showClock=1), which
# wakes the game once a second.
if [ "${CLOCK:-0}" = 1 ]; then printf 'showClock=1\n' > "$work/extras.ini"; fi

exec 3<> >(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
read -r disp <&3
export DISPLAY=":$disp" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/xdg" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# first_map sees the window's MapNotify on the root window; without it, xdotool polls (coarser).
stop_game() { kill "$gpid" 2>/dev/null || true; while [ -e /proc/$gpid ]; do sleep 0.01; done; }
best=""
all=""
for ((i = 0; i < runs; i++)); do
  if [ -x "$build/bench/startup/first_map" ]; then
    read -r ms gpid < <(cd "$work" && exec "$build/bench/startup/first_map" Moxbel ./moxbel)
  else
    start=$(date +%s%N)
    (cd "$work" && exec ./moxbel) >/dev/null 2>&1 &
    gpid=$!
    until xdotool search --onlyvisible --name '^Moxbel$' >/dev/null 2>&1; do sleep 0.002; done
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
  fi
  all="$all $ms"
  [ -z "$best" ] || awk -v a="$ms" -v b="$best" 'BEGIN { exit !(a < b) }' && best=$ms
  if [ $i -lt $((runs - 1)) ]; then stop_game; fi
done
median=$(echo $all | tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
echo "first mapped window: ${best} ms best, ${median} ms median (of $runs:$all)"

# The title menu with its music: the logo takes 10.4 s and the title slide 2 s.
sleep 14
rss=$(awk '/VmRSS/ {print $2}' /proc/$gpid/status)
echo "resident at the title menu, music playing: $((rss / 1024)) MB ($rss kB)"
# Per-thread run time in nanoseconds (schedstat, finer than the clock ticks of /proc/PID/stat)
# and context switches (each a wake-up or a preemption of that thread).
threads() {
  for t in /proc/$gpid/task/*; do
    sw=$(awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }' "$t/status")
    echo "$(basename "$t") $(cat "$t/comm" | tr ' ' _) $(cut -d' ' -f1 "$t/schedstat") $sw"
  done
}
# measure_idle LABEL: CPU and context switches of each thread over 10 s; the game's own thread
# (the one that runs the window and the timer) is the one whose id is the process id.
measure_idle() {
  threads > "$work/cpu0"
  sleep 10
  threads > "$work/cpu1"
  awk -v label="$1" -v main="$gpid" \
      'NR == FNR { before[$1] = $3; sw[$1] = $4; next }
       { d = ($3 - before[$1]) / 1e6; s = $4 - sw[$1]; total += d; switches += s
         if ($1 == main) { gd = d; gs = s }
         line = line sprintf("  %s %.1f ms, %d switches\n", $2, d, s) }
       END { printf "CPU over 10 idle seconds, %s: %.1f ms, %d context switches (game thread %.2f ms, %d)\n%s",
                    label, total, switches, gd, gs, line }' "$work/cpu0" "$work/cpu1"
}
measure_idle "title menu"

# Then a new game: Down and Space on the menu, the stage intro (about 3 s), and play with no
# input at all (the pointer is left where it is).
if command -v xdotool >/dev/null; then
  win=$(xdotool search --onlyvisible --name '^Moxbel$' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  # Keys held for a tick and more, so that a build that reads the keys only at its ticks sees them.
  xdotool mousemove $((X + 4)) $((Y + 4)) windowfocus --sync "$win" \
    keydown Down sleep 0.15 keyup Down sleep 0.3 keydown space sleep 0.15 keyup space
  sleep 8
  # The board's new frame may take the focus away, and the clock runs only with it.
  xdotool windowfocus --sync "$win"
  state=$(xdotool getwindowname "$win")
  echo "caption now: $state"
  measure_idle "play, no input"
fi
stop_game

# The floor: a program that only wakes ten times a second for 10 s, on this same machine.
if [ -x "$build/bench/startup/wake_floor" ]; then
  echo "CPU of waking alone, 100 ticks in 10 s: $("$build/bench/startup/wake_floor") ms"
fi
