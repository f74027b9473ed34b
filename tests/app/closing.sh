#!/usr/bin/env bash
# The game closes its save when the desktop asks it to end and when its console has gone, says once that it
# plays without sound, and keeps in its log what the log held, and why a start failed.
# Usage: closing.sh PROGRAM
set -eu
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

fail() {
  echo "failed: $*" >&2
  exit 1
}

# starts DATA CONSOLE [OPTIONS...]: the game in the background, as `game`, its console going to CONSOLE.
starts() {
  data=$1
  console=$2
  shift 2
  # Without the trap, the shell would start it with Ctrl+C ignored, as it does every job in the background.
  (
    trap - INT
    exec "$program" --data-dir "$data" "$@" > "$console" 2>&1
  ) &
  game=$!
}

# waits_until WHAT COMMAND...: until COMMAND holds, as long as the game runs.
waits_until() {
  what=$1
  shift
  tries=0
  until "$@"; do
    kill -0 "$game" 2> /dev/null || fail "the game ended before $what"
    tries=$((tries + 1))
    test "$tries" -lt 1200 || fail "the game never came to $what"
    sleep 0.1
  done
}

# ends SIGNAL WHY: the signal ends the game as its window's closing would, with the save whole.
ends() {
  kill -"$1" "$game"
  status=0
  wait "$game" || status=$?
  test "$status" -eq 0 || fail "SIG$1 $2 ended the game with $status"
  test ! -e "$data/preferences.db-wal" || fail "SIG$1 $2 left the save's log behind"
}

for signal in HUP TERM INT; do
  starts "$out/$signal" "$out/console"
  # The save's log is there from the first write on.
  waits_until "its save" test -e "$data/preferences.db-wal"
  ends "$signal" ""
  test "$(grep -c 'no sound device' "$out/console")" -eq 1 || fail "silence told $(cat "$out/console")"
done

# A console whose reader has gone loses the lines, and the game plays on.
starts "$out/pipe" >(true) --verbose
waits_until "a hundred frames" grep -s -q -E '^[0-9]{3,} ' "$data/engine.log"
ends TERM "after the console went"

# Without a display the start fails, and the log keeps the reason after what it held.
data=$out/nodisplay
mkdir "$data"
echo "0 info: an earlier game" > "$data/engine.log"
echo "0 info: a game before that" > "$data/engine.log.old"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --data-dir "$data" > "$out/console" 2>&1 || status=$?
test "$status" -eq 1 || fail "a start without a display ended with $status"
grep -q "no display" "$out/console" || fail "a start without a display told $(cat "$out/console")"
head -n 1 "$data/engine.log" | grep -q "an earlier game" || fail "the log lost what it held"
grep -q "no display" "$data/engine.log" || fail "the log does not say why the start failed"
grep -q "a game before that" "$data/engine.log.old" || fail "the log's older half was replaced"
test ! -e "$data/preferences.db-wal" || fail "a failed start left the save's log behind"
