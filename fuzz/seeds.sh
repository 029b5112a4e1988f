#!/bin/sh
# Writes into DIR the seeds of PROGRAM's fuzzer: the program's example, framed
# as the fuzzer reads its input (a byte choosing the input buffer and the
# arena's block size, a byte choosing the failing allocation, then the tree).
# The example goes through input buffers of 2, 3 and 65 bytes and blocks of
# one, five and any number of nodes, with no allocation failing (the 64th,
# past the example's nodes), with the second failing, and with every one
# from the second on failing.
#   sh fuzz/seeds.sh labeltree|counttree DIR
set -eu
cd "$(dirname "$0")/.."
case ${1:-} in
labeltree) example=examples/labels.txt ;;
counttree) example=examples/counts.txt ;;
*)
  echo "usage: sh fuzz/seeds.sh labeltree|counttree DIR" >&2
  exit 2
  ;;
esac
dir=$2
mkdir -p "$dir"
seed=0
for settings in '\000\077' '\001\077' '\277\077' '\377\077' '\377\001' '\001\101'; do
  seed=$((seed + 1))
  { printf "$settings"; cat "$example"; } >"$dir/example-$seed"
done
