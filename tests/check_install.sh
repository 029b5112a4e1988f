#!/bin/sh
# Installs the build tree $1 into a temporary prefix and runs the installed
# programs on the examples in $2.
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
for page in labeltree counttree; do
  test -s "$prefix/share/man/man1/$page.1.gz"
done
"$prefix/bin/labeltree" <"$2/labels.txt" | tail -n 10 | tr '\n' ' ' |
  grep -qx '1 1 1 1 0 0 f ed 0 0 g cba 0 0 h '
"$prefix/bin/counttree" <"$2/counts.txt" | tail -n 4 | tr '\n' ' ' |
  grep -qx '0 5 2 10 0 3 1 7 '
