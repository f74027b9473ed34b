#!/bin/sh
# `cmake --install` lays the game out under a prefix, and the installed game starts from any current folder on
# the content that it finds there.
# Usage: installed.sh BUILD
set -eu
build=$(cd "$1" && pwd)
out=$(mktemp -d)
game=""
trap 'test -z "$game" || kill "$game" 2> /dev/null || true; rm -rf "$out"' EXIT

fail() {
  echo "failed: $*" >&2
  exit 1
}

prefix=$out/prefix
cmake --install "$build" --prefix "$prefix" > "$out/install.log" || fail "the install ($(cat "$out/install.log"))"
for file in bin/tamber share/tamber/content/scenes/start.yaml share/applications/tamber.desktop \
  share/icons/hicolor/256x256/apps/tamber.png share/icons/hicolor/scalable/apps/tamber.svg; do
  test -s "$prefix/$file" || fail "$file was not installed"
done
test ! -e "$prefix/share/tamber/content/.baked" || fail "the baker's own record was installed"
grep -qx 'Exec=tamber' "$prefix/share/applications/tamber.desktop" || fail "the desktop entry starts no tamber"
grep -qx 'Icon=tamber' "$prefix/share/applications/tamber.desktop" || fail "the desktop entry names no icon"

# Away from the checkout and the build, so that nothing is found relative to the current folder.
mkdir "$out/elsewhere"
cd "$out/elsewhere"
"$prefix/bin/tamber" --version > "$out/version" || fail "--version ended with $?"
commit=$(git -C "$OLDPWD" rev-parse --short=12 HEAD 2> /dev/null || echo "(commit unknown)")
grep -q "^Tamber Run $commit" "$out/version" || fail "--version printed $(cat "$out/version"), not $commit"
"$prefix/bin/tamber" --help | grep -q -- --fullscreen || fail "--help does not list --fullscreen"

# The first start copies the stand-ins' settings out of the content: this copy is marked as the prefix's own.
echo "; installed" >> "$prefix/share/tamber/content/data/standins.ini"
(cd "$prefix/share/tamber/content" &&
  sed -i "s|^[0-9a-f]*  data/standins.ini\$|$(sha256sum data/standins.ini)|" digests.sha256)
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$prefix/bin/tamber" --data-dir "$out/data" > "$out/log" 2>&1 &
game=$!
for _ in $(seq 240); do
  grep -qs '^; installed$' "$out/data/standins.ini" && break
  kill -0 "$game" 2> /dev/null || fail "the installed game stopped: $(cat "$out/log")"
  sleep 0.5
done
grep -qs '^; installed$' "$out/data/standins.ini" || fail "the installed game did not start on its content"
kill -0 "$game" 2> /dev/null || fail "the installed game stopped: $(cat "$out/log")"
