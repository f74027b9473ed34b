#!/bin/sh
# Runs every subcommand of tamber-tools, on good input and on bad. Usage: command_line.sh PROGRAM
set -eu
tools=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
  echo "failed: $*" >&2
  exit 1
}

# prints TEXT ARGUMENTS...: the command succeeds and prints the text.
prints() {
  text=$1
  shift
  "$tools" "$@" > "$out/log" 2>&1 && grep -q -- "$text" "$out/log" || fail "$* ($(cat "$out/log"))"
}

# writes FILE ARGUMENTS...: the command succeeds and leaves the file.
writes() {
  file=$1
  shift
  "$tools" "$@" > "$out/log" 2>&1 && test -s "$file" || fail "$* ($(cat "$out/log"))"
}

# refuses TEXT ARGUMENTS...: the command fails with the text and leaves "$out/old" alone.
refuses() {
  text=$1
  shift
  echo old > "$out/old"
  if "$tools" "$@" > "$out/log" 2>&1; then fail "$* succeeded"; fi
  grep -q -- "$text" "$out/log" || fail "$* ($(cat "$out/log"))"
  test "$(cat "$out/old")" = old || fail "$* touched its output"
}

waypoint=Chunks/0-Chunks/0-TrackChunk/Waypoints/1-TrackWaypoint
prints 1-TrackWaypoint tree Road_4_1
writes "$out/moved.bytes" move Road_4_1 $waypoint --to 0 0 323 -o "$out/moved.bytes"
prints 323 tree "$out/moved.bytes"
writes "$out/piece.png" preview Road_4_2 --ruler 200 -o "$out/piece.png"
writes "$out/chunk.png" preview Road_4_2 --chunk 0 -o "$out/chunk.png"
prints "track renderers" bake-road Road_4_1
writes "$out/aids.png" aids scene1/Road_1_1 -o "$out/aids.png"
prints Finish rename scene1/Road_1_1 End Finish
writes "$out/samples/XML/RoleAttrConfig.xml" sample-tables -o "$out/samples"

head -c 100 "$out/moved.bytes" > "$out/cut.bytes"
refuses cut.bytes move "$out/cut.bytes" $waypoint --to 0 0 0 -o "$out/old"
refuses Road_4_99 preview Road_4_99 -o "$out/old"
refuses "no such object" move Road_4_1 Nowhere --to 0 0 0 -o "$out/old"
refuses nothing/here aids nothing/here -o "$out/old"
refuses absent spreadsheet absent --keys id --project "$out"

# The tables that the game ships are what the calculator makes of today's roads.
writes "$out/preload/MapRandom.xml" preload --steps -o "$out/preload"
diff -r "$out/preload" content/resources/PreloadingData ||
  fail "the preloading tables are stale: tamber-tools preload --steps -o content/resources/PreloadingData"
