#!/bin/sh
# Content that the game cannot start without gives one line that names the file, and a non-zero exit.
# Usage: damaged_content.sh PROGRAM CONTENT
set -eu
program=$1
content=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The game finds its content beside its own folder, so it runs from a copy whose content is links.
mkdir "$out/bin"
ln "$program" "$out/bin/tamber" 2> /dev/null || cp "$program" "$out/bin/tamber"
cp -rs "$(cd "$content" && pwd)" "$out/content"

fail() {
  echo "failed: $*" >&2
  exit 1
}

# refuses FILE TEXT [OPTIONS...]: with FILE damaged, the game stops with one line that holds TEXT.
refuses() {
  file=$1
  text=$2
  shift 2
  rm -rf "$out/data"
  status=0
  timeout 120 "$out/bin/tamber" --data-dir "$out/data" "$@" > "$out/log" 2>&1 || status=$?
  test "$status" -ne 124 || fail "$file: the game stayed on a blank screen"
  test "$status" -ne 0 || fail "$file: the game started"
  test "$(wc -l < "$out/log")" -eq 1 && grep -q -- "$text" "$out/log" || fail "$file ($(cat "$out/log"))"
}

# The baker lists a digest of every file, which the game checks first. These cases test the loaders' own
# checks, as for a file replaced at its source and baked again, so each damage is entered in the list.
digests=$out/content/digests.sha256
if [ -e "$digests" ]; then
  cp --remove-destination "$(readlink -f "$digests")" "$digests"
fi
redigest() {
  test -e "$digests" || return 0
  awk -v file="$1" '$2 != file' "$digests" > "$digests.new"
  if [ -e "$out/content/$1" ]; then (cd "$out/content" && sha256sum "$1") >> "$digests.new"; fi
  mv "$digests.new" "$digests"
}

# cut FILE BYTES / lines FILE COUNT / garble FILE / replace FILE TEXT / remove FILE: damages the copy;
# restore FILE puts it back.
cut() { rm "$out/content/$1" && head -c "$2" "$content/$1" > "$out/content/$1" && redigest "$1"; }
lines() { rm "$out/content/$1" && head -n "$2" "$content/$1" > "$out/content/$1" && redigest "$1"; }
garble() {
  rm "$out/content/$1" && head -c "$(wc -c < "$content/$1")" /dev/urandom > "$out/content/$1" && redigest "$1"
}
replace() { rm "$out/content/$1" && printf '%s\n' "$2" > "$out/content/$1" && redigest "$1"; }
remove() { rm "$out/content/$1" && redigest "$1"; }
restore() { rm -f "$out/content/$1" && ln -s "$(cd "$content" && pwd)/$1" "$out/content/$1" && redigest "$1"; }

for file in models/roles/Player_1.glb clips/biped.glb; do
  cut $file 1000
  refuses $file "$file: the file is cut short"
  refuses $file "$file: the file is cut short" --run-only
  remove $file
  refuses $file "$file: no such model"
  restore $file
done

for scene in start game; do
  file=scenes/$scene.yaml
  replace $file '}{ ['
  refuses $file "$file:1"
  remove $file
  refuses $file "$file is missing" --run-only
  restore $file
done

# Cut short, the start scene still reads but leaves out what the start goes on with.
cut scenes/start.yaml 200
refuses scenes/start.yaml "scenes/start.yaml holds no"
restore scenes/start.yaml

for file in models/roles/Player_1.glb clips/biped.glb; do
  garble $file
  refuses $file "$file: "
  restore $file
done

# A font that cannot draw leaves every label in it blank.
for file in fonts/title.ttf fonts/body.ttc; do
  cut $file $(($(wc -c < "$content/$file") / 2))
  refuses $file "$file: the file is cut short"
  cut $file 2000
  refuses $file "$file: the file is cut short"
  garble $file
  refuses $file "$file: not a font"
  restore $file
done

# Cut after a line, the interface's root still reads, but lacks what its components need.
lines UI/Canvas.yaml 9
refuses UI/Canvas.yaml "UI/Canvas.yaml:5: UIManager: AlertTipPanel is unset"
lines UI/Canvas.yaml 10
refuses UI/Canvas.yaml "scenes/start.yaml holds no IptvManager" --tv
restore UI/Canvas.yaml

# A damaged built-in table stops the start with one line that names the file, the row and the field. The
# damaged table's digest is entered as above, so that the table is what is refused.
file=data/RoleAttrConfig.xml
rm "$out/content/$file" && sed '4s|<starNum>[0-9]*</starNum>||' "$content/$file" > "$out/content/$file"
redigest $file
refuses $file "$file:4: starNum is missing"
restore $file

# A console that cannot be written loses the line, and the exit is still an orderly one.
remove scenes/game.yaml
status=0
timeout 120 "$out/bin/tamber" --data-dir "$out/data" 2> /dev/full || status=$?
test "$status" -eq 1 || fail "a full console ended the game with $status"
status=0
timeout 120 "$out/bin/tamber" --data-dir "$out/data" 2>&- || status=$?
test "$status" -eq 1 || fail "a closed console ended the game with $status"
