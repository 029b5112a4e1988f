#!/bin/sh
# Fails unless every program named after the readelf command $1 needs, of
# the shared libraries, the C library alone: libc.so.6 and, where the program
# names it, the dynamic loader that is its interpreter.
set -eu
readelf=$1
shift
for program in "$@"; do
  [ -f "$program" ] || { echo "no program $program"; exit 1; }
  loader=$("$readelf" -l "$program" | sed -n 's|.*program interpreter: .*/\([^/]*\)\]$|\1|p')
  needed=$("$readelf" -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' |
    grep -vx -e libc.so.6 -e "$loader" || true)
  if [ -n "$needed" ]; then
    echo "$program needs more than the C library:" $needed
    exit 1
  fi
  echo "$program needs the C library alone"
done
