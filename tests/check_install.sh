#!/bin/sh
# Installs the build tree $1 into a temporary prefix and runs the installed
# programs on the examples in $2, through the command in the further
# arguments (an emulator) when there are any.
set -eu
build=$1
examples=$2
shift 2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for page in labeltree counttree; do
  test -s "$prefix/share/man/man1/$page.1.gz"
done
"$@" "$prefix/bin/labeltree" <"$examples/labels.txt" | tail -n 10 | tr '\n' ' ' |
  grep -qx '1 1 1 1 0 0 f ed 0 0 g cba 0 0 h '
"$@" "$prefix/bin/counttree" <"$examples/counts.txt" | tail -n 4 | tr '\n' ' ' |
  grep -qx '0 5 2 10 0 3 1 7 '
