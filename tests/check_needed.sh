#!/bin/sh
# Fails unless every program named after the readelf command $1 names the C
# library, and no other, among the shared libraries it needs.
set -eu
readelf=$1
shift
for program in "$@"; do
  needed=$("$readelf" -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  if [ "$needed" != libc.so.6 ]; then
    echo "$program needs:" $needed
    exit 1
  fi
  echo "$program needs libc.so.6 alone"
done
