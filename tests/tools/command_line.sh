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

for command in tree move add delete preview bake-road aids replace rename waves preload spreadsheet sample-tables text-keys audio; do
  prints Usage "$command" --help
done

waypoint=Chunks/0-Chunks/0-TrackChunk/Waypoints/1-TrackWaypoint
prints 1-TrackWaypoint tree Road_4_1
writes "$out/moved.bytes" move Road_4_1 $waypoint --to 0 0 323 -o "$out/moved.bytes"
prints 323 tree "$out/moved.bytes"
# Coins are laid by the scheme's editor, which must hand the move back to the level data.
writes "$out/coins.bytes" move Road_4_3 Obstacles/0-ObstacleGroupData/Coins --to 3 5 130 -o "$out/coins.bytes"
prints "Coins (3, 5, 130)" tree "$out/coins.bytes"
writes "$out/added.bytes" add Road_4_1 Chunks/0-Chunks/0-TrackChunk/Waypoints -o "$out/added.bytes"
prints 2-TrackWaypoint tree "$out/added.bytes"
writes "$out/fewer.bytes" delete Road_4_3 Obstacles/0-ObstacleGroupData/Coins -o "$out/fewer.bytes"
"$tools" tree "$out/fewer.bytes" | grep -q "Coins (0, 5, 120)" && fail "the deleted coins are still there"
writes "$out/piece.png" preview Road_4_2 --ruler 200 -o "$out/piece.png"
writes "$out/chunk.png" preview Road_4_2 --chunk 0 -o "$out/chunk.png"
prints "track renderers" bake-road Road_4_1
writes "$out/aids.png" aids scene1/Road_1_1 -o "$out/aids.png"
prints Finish rename scene1/Road_1_1 End Finish
prints "NewTree" replace scene1/Road_1_1 Start 装饰物/toy_quilt
mkdir -p "$out/project/Excel"
cp tests/tools/data/missions.xls "$out/project/Excel/"
prints 转换成功 spreadsheet missions --keys id,name,reward --project "$out/project"
grep -q '"name":"coins"' "$out/project/Resources/Config/missions.txt" || fail "spreadsheet wrote no rows"
mkdir "$out/samples"
writes "$out/samples/XML/RoleAttrConfig.xml" sample-tables -o "$out/samples"
writes "$out/Res.cs" text-keys -o "$out"
grep -q 'public const string GameName = "GameName";' "$out/Res.cs" || fail "text-keys wrote no key"

# A listing that the console cannot take is a failure; a closed standard error is none.
if "$tools" tree Road_4_1 > /dev/full 2> "$out/log"; then fail "a listing into a full disk succeeded"; fi
grep -q "could not be written" "$out/log" || fail "full disk ($(cat "$out/log"))"
"$tools" tree Road_4_1 2>&- | grep -q 1-TrackWaypoint || fail "a closed standard error stopped the listing"

head -c 100 "$out/moved.bytes" > "$out/cut.bytes"
refuses cut.bytes move "$out/cut.bytes" $waypoint --to 0 0 0 -o "$out/old"
refuses Road_4_99 preview Road_4_99 -o "$out/old"
refuses "no such object" move Road_4_1 Nowhere --to 0 0 0 -o "$out/old"
refuses "no list" add Road_4_1 Chunks/0-Chunks/0-TrackChunk -o "$out/old"
refuses "decoration schemes" bake-road Road_4_1 --scheme 9
refuses "no such template" replace scene1/Road_1_1 Start nothing/here
refuses clips/none waves scene1/Road_1_1 --a clips/none --b clips/biped
refuses nothing/here aids nothing/here -o "$out/old"
refuses "not expected: a b c" tree Road_4_1 a b c
refuses "chunk" preview Road_4_2 --chunk -1 -o "$out/old"
refuses "max" preload --max 0 -o "$out/old"
refuses "not a finite number" move Road_4_1 $waypoint --to 0 nan 0 -o "$out/old"
refuses "not a finite number" preview Road_4_2 --ruler nan -o "$out/old"
refuses absent spreadsheet absent --keys id --project "$out"
refuses "no such folder" text-keys -o "$out/old"
head -c 700 tests/tools/data/missions.xls > "$out/project/Excel/missions.xls"
cp "$out/project/Resources/Config/missions.txt" "$out/old.txt"
if "$tools" spreadsheet missions --keys id --project "$out/project" > "$out/log" 2>&1; then fail "a cut sheet was read"; fi
grep -q "not a readable" "$out/log" || fail "cut sheet ($(cat "$out/log"))"
cmp -s "$out/old.txt" "$out/project/Resources/Config/missions.txt" || fail "a cut sheet touched the old output"

# An output is written beside its name and put in its place only over a regular file: a device or a pipe
# stays as it was, and the refusal is one line.
mkfifo "$out/pipe"
special="$out/pipe"
if [ "$(id -u)" = 0 ]; then
  mknod "$out/device" c 1 7
  special="$special $out/device"
fi
for target in $special; do
  for command in "move Road_4_1 $waypoint --to 0 0 0" "add Road_4_1 Chunks/0-Chunks/0-TrackChunk/Waypoints" \
    "delete Road_4_3 Obstacles/0-ObstacleGroupData/Coins" "preview Road_4_2" "aids scene1/Road_1_1"; do
    # shellcheck disable=SC2086
    if "$tools" $command -o "$target" > "$out/log" 2>&1; then fail "$command -o $target succeeded"; fi
    test "$(wc -l < "$out/log")" = 1 && grep -q "device or a pipe" "$out/log" || fail "$command ($(cat "$out/log"))"
    test -p "$target" || test -c "$target" || fail "$command -o $target replaced it"
  done
done
mkdir -p "$out/tables/XML" "$out/keys"
mkfifo "$out/tables/XML/RoleAttrConfig.xml" "$out/keys/Res.cs" "$out/project/Resources/Config/pipe.txt"
cp tests/tools/data/missions.xls "$out/project/Excel/pipe.xls"
for command in "sample-tables -o $out/tables" "text-keys -o $out/keys" "spreadsheet pipe --keys id --project $out/project"; do
  # shellcheck disable=SC2086
  if "$tools" $command > "$out/log" 2>&1; then fail "$command succeeded"; fi
  test "$(wc -l < "$out/log")" = 1 && grep -q "device or a pipe" "$out/log" || fail "$command ($(cat "$out/log"))"
done
test -p "$out/keys/Res.cs" && test -p "$out/tables/XML/RoleAttrConfig.xml" || fail "a table replaced a pipe"

# A missing folder is refused, never made.
refuses "no folder" move Road_4_1 $waypoint --to 0 0 0 -o "$out/missing/moved.bytes"
refuses "no folder" preview Road_4_2 -o "$out/missing/piece.png"
refuses "no folder" aids scene1/Road_1_1 -o "$out/missing/aids.png"
refuses "no such folder" preload -o "$out/missing"
refuses "no such folder" sample-tables -o "$out/missing"
refuses "no such folder" audio -o "$out/missing"
refuses "no such folder" spreadsheet missions --keys id --project "$out/missing"
test ! -e "$out/missing" || fail "a missing output folder was made"

# A sheet's name stays inside the project's folders.
cp tests/tools/data/missions.xls "$out/escaped.xls"
for name in ../../escaped ../escaped /tmp/escaped Excel/missions; do
  refuses "a name, not a path" spreadsheet "$name" --keys id --project "$out/project"
done

# A reader takes no more than its format holds, and says so once.
head -c 5000000 /dev/zero > "$out/zeros.bytes"
if "$tools" tree "$out/zeros.bytes" > "$out/log" 2>&1; then fail "a file of zeros was read as a piece"; fi
test "$(wc -l < "$out/log")" = 1 && grep -q "more than 4096 KB" "$out/log" || fail "zeros ($(cat "$out/log"))"
head -c 4000000 /dev/zero > "$out/zeros.bytes"
if "$tools" tree "$out/zeros.bytes" > "$out/log" 2>&1; then fail "a file of zeros was read as a piece"; fi
test "$(grep -c "Duplicated key" "$out/log")" -le 1 || fail "zeros repeat their warning ($(wc -l < "$out/log") lines)"
head -c 17000000 /dev/zero > "$out/project/Excel/huge.xls"
refuses "more than 16384 KB" spreadsheet huge --keys id --project "$out/project"

# The tables that the game ships are what the calculator makes of today's roads.
mkdir "$out/preload"
writes "$out/preload/MapRandom.xml" preload --steps -o "$out/preload"
diff -r "$out/preload" content/resources/PreloadingData ||
  fail "the preloading tables are stale: tamber-tools preload --steps -o content/resources/PreloadingData"
