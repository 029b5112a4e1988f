#!/bin/sh
# Runs both programs of SANITIZED_BUILD (a sanitizer's build, which fails a
# run with its own exit status when it finds a fault) on every input file of
# INPUT_DIR, and fails unless each run ends with status 0 and writes what the
# same program of PLAIN_BUILD writes.
#   sh tests/check_sanitized_runs.sh SANITIZED_BUILD PLAIN_BUILD INPUT_DIR
set -eu
sanitized=$1 plain=$2 inputs=$3
count=$(find "$inputs" -type f | wc -l)
[ "$count" -gt 0 ] || { echo "no inputs in $inputs"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export sanitized plain work
find "$inputs" -type f -print0 | xargs -0 -P "$(nproc)" -n 16 sh -c '
  status=0
  for input; do
    for program in labeltree counttree; do
      out=$work/$(basename "$input").$program
      if ! "$sanitized/$program/$program" <"$input" >"$out.out" 2>"$out.err"; then
        echo "$program failed on $input:"
        head -n 30 "$out.err"
        status=1
      elif ! "$plain/$program/$program" <"$input" | cmp -s - "$out.out"; then
        echo "$program wrote another listing on $input than its plain build"
        status=1
      fi
      rm -f "$out.out" "$out.err"
    done
  done
  exit $status
' sh
echo "both programs ran clean on $count inputs"
