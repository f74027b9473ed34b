#!/bin/sh
# One byte changed in a baked file of any kind gives one line that names the file: the game stops when it
# cannot do without that file, and otherwise plays on without it.
# Usage: flipped_bytes.sh PROGRAM CONTENT
set -eu
program=$1
content=$2
out=$(mktemp -d)
game=
trap 'test -z "$game" || kill "$game" 2> /dev/null; rm -rf "$out"' EXIT

# The game finds its content beside its own folder, so it runs from a copy whose content is links.
mkdir "$out/bin"
ln "$program" "$out/bin/tamber" 2> /dev/null || cp "$program" "$out/bin/tamber"
cp -rs "$(cd "$content" && pwd)" "$out/content"

fail() {
  echo "failed: $*" >&2
  exit 1
}

# flip FILE: changes one bit of the byte in the middle of the copy of FILE; restore FILE puts it back.
flip() {
  rm "$out/content/$1" && cp "$content/$1" "$out/content/$1"
  at=$(($(wc -c < "$out/content/$1") / 2))
  byte=$(od -An -tu1 -j "$at" -N 1 "$out/content/$1" | tr -d ' ')
  # shellcheck disable=SC2059 # the format is the byte
  printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of="$out/content/$1" bs=1 seek="$at" conv=notrunc 2> /dev/null
}
restore() { rm -f "$out/content/$1" && ln -s "$(cd "$content" && pwd)/$1" "$out/content/$1"; }

damage() { echo "$1: the file is damaged"; }

# What the game said, less the line that a machine without a sound device always adds.
told() { grep -v -- 'there is no sound device' "$out/log" || true; }

# stops FILE [OPTIONS...]: with FILE flipped, the game ends with one line that names it.
stops() {
  file=$1
  shift
  rm -rf "$out/data"
  status=0
  timeout 120 "$out/bin/tamber" --data-dir "$out/data" "$@" > "$out/log" 2>&1 || status=$?
  test "$status" -ne 124 || fail "$file: the game stayed on a blank screen"
  test "$status" -ne 0 || fail "$file: the game started"
  test "$(told | wc -l)" -eq 1 && told | grep -q -- "$(damage "$file")" || fail "$file ($(cat "$out/log"))"
}

# plays_on FILE [OPTIONS...]: with FILE flipped, the game says so in one line and goes on.
plays_on() {
  file=$1
  shift
  rm -rf "$out/data"
  "$out/bin/tamber" --data-dir "$out/data" "$@" > "$out/log" 2>&1 &
  game=$!
  waited=0
  until grep -q -- "$(damage "$file")" "$out/log" || test $waited -ge 90; do
    sleep 1
    waited=$((waited + 1))
  done
  # A while longer, for a second report or an end.
  sleep 5
  kill "$game" 2> /dev/null || fail "$file: the game ended ($(cat "$out/log"))"
  wait "$game" || true
  game=
  test "$(told | wc -l)" -eq 1 && told | grep -q -- "$(damage "$file")" || fail "$file ($(cat "$out/log"))"
}

# What the game cannot start without: scenes, the loading panel, what the scenes are built of (templates,
# materials, models), the role that every player has and the rigs' clips, the built-in tables, the
# stand-ins' settings and the fonts, without which every label is blank.
for file in scenes/start.yaml scenes/game.yaml UI/currentUI/LoadingUI.yaml hazards/hazards.yaml \
  materials/track.yaml models/pickups/coin.glb models/roles/Player_1.glb clips/biped.glb clips/lomas.glb \
  data/items.xml data/standins.ini fonts/title.ttf fonts/body.ttc; do
  flip $file
  stops $file
  restore $file
done

# What the menus do without: an atlas's picture or index, the cue table, the music, the spawn table and the
# opening film.
for file in UI/Atals/hud.png UI/Atals/hud.yaml Audios/MusicData.txt \
  Audios/houseBGM.ogg PreloadingData/MapRandom.xml let_2.mp4; do
  flip $file
  plays_on $file
  restore $file
done

# What a run does without: a sound, road pieces, a picture of the road and the model of a roadside bird.
for file in Audios/coin.wav Segments/Road_4_1.bytes Segments/Road_4_7.bytes textures/forest/path.png \
  models/creatures/bird.glb; do
  flip $file
  plays_on $file --run-only
  restore $file
done
