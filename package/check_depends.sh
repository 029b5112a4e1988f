#!/bin/sh
# Fails unless the Depends of the package $1 is what dpkg-shlibdeps computes
# for the programs in it. Needs dpkg-dev.
set -eu
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debian"
dpkg-deb -x "$deb" "$work/debian/treetools"
printf 'Source: treetools\n\nPackage: treetools\nArchitecture: any\n' >"$work/debian/control"
computed=$(cd "$work" &&
  dpkg-shlibdeps -O debian/treetools/usr/bin/labeltree debian/treetools/usr/bin/counttree 2>&1 |
  grep -v 'should already be installed' | sed 's/^shlibs:Depends=//')
declared=$(dpkg-deb -f "$deb" Depends)
if [ "$computed" != "$declared" ]; then
  printf 'the package depends on\n  %s\nbut dpkg-shlibdeps computes\n  %s\n' "$declared" "$computed"
  exit 1
fi
echo "Depends: $declared, as dpkg-shlibdeps computes"
