#!/bin/sh
# Bad options of the baker give one line and bake nothing. Usage: command_line.sh PROGRAM
set -eu
bake=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# refuses TEXT ARGUMENTS...
refuses() {
  text=$1
  shift
  if "$bake" "$@" > "$out/log" 2>&1; then echo "failed: $* succeeded" >&2 && exit 1; fi
  test "$(wc -l < "$out/log")" -eq 1 && grep -q -- "$text" "$out/log" ||
    { echo "failed: $* ($(cat "$out/log"))" >&2 && exit 1; }
  test ! -e "$out/baked" || { echo "failed: $* baked" >&2 && exit 1; }
}

refuses "not expected: first second" content "$out/baked" first second
refuses "jobs" content "$out/baked" --jobs 0
refuses "nowhere" "$out/nowhere" "$out/baked"
