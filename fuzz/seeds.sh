#!/bin/sh
# Writes into DIR the seeds of PROGRAM's fuzzer: the program's example, framed
# as the fuzzer reads its input (a byte choosing the input buffer and the
# arena's block size, a byte choosing the failing allocation, then the tree).
# The example comes as shipped (indented by depth), with white space that
# changes at random from gap to gap (one to three bytes of any of the six),
# and a node a line with a few irregular gaps (two blanks, a tab, a blank at
# a line's end). Each goes through input buffers of 2, 3 and 65 bytes and
# blocks of one, three and any number of nodes, with no allocation failing
# (the 64th, past the example's nodes), with the second failing, and with
# every one from the second on failing.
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

# The example's tokens with the white space of layout $1.
layout() {
  case $1 in
  shipped) cat "$example" ;;
  random)
    awk 'BEGIN { srand(7); ws[0] = " "; ws[1] = "\t"; ws[2] = "\n"; ws[3] = "\v"; ws[4] = "\f"
                 ws[5] = "\r" }
         { for (i = 1; i <= NF; i++) {
             printf "%s", $i
             for (n = 1 + int(rand() * 3); n > 0; n--) printf "%s", ws[int(rand() * 6)] } }' \
      "$example"
    ;;
  irregular)
    # Two blanks after the second line's first token, a tab after the
    # third's, a blank ending the second line.
    awk '{ for (i = 1; i <= NF; i++) {
             gap = " "
             if (i == 1 && NR == 2) gap = "  "
             if (i == 1 && NR == 3) gap = "\t"
             if (i == NF) gap = NR == 2 ? " \n" : "\n"
             printf "%s%s", $i, gap } }' "$example"
    ;;
  esac
}

seed=0
for name in shipped random irregular; do
  for settings in '\000\077' '\001\077' '\277\077' '\377\077' '\377\001' '\001\101'; do
    seed=$((seed + 1))
    { printf "$settings"; layout "$name"; } >"$dir/$name-$seed"
  done
done
