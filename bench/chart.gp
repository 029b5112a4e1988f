# Draws bench/run's table as bars: each input's time over the floor measured
# in the same run, for the program and, where there is one, its plain
# version (scanf, printf, malloc, recursion), on a logarithmic scale.
#   gnuplot -e "data='TABLE'; output='CHART.svg'" bench/chart.gp
# TABLE holds a line per input: its name, the program's ratio and the plain
# version's (NaN where there is none).
set terminal svg size 960,520 dynamic font "sans,12" background "white"
set output output
set title "Time over the floor (same memory, same input copied to the output), median of rounds"
set datafile separator "\t"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set boxwidth 0.9
set logscale y
set yrange [1:*]
set ytics (1, 2, 3, 5, 10, 20, 50, 100)
set grid ytics
set ylabel "times the floor"
set xtics rotate by -40 left noenhanced
set key top left noenhanced
set datafile missing "NaN"
set bmargin 9
plot data using 2:xtic(1) title "labeltree / counttree" linecolor rgb "#2b6cb0", \
     '' using 3 title "plain version" linecolor rgb "#c05621"
