# Draws the plots of a simulation from runs.csv in the current directory (skorrwind simulate runs
# it in its output directory; scripts/plot-simulation DIR draws them again):
#   coins-distance.png  coins and distance of each run
#   upgrades.png        workshop levels owned after each run, and the coins held
#   run-length.png      seconds each run lasted, and how the seconds are spread
set datafile separator ","
set terminal pngcairo size 1000,600 font "DejaVu Sans,11"
set grid
set key top left
set xlabel "run"

stats "runs.csv" using 1 skip 1 nooutput
runs = STATS_records

set output "coins-distance.png"
set title "Coins and distance per run"
set ylabel "coins"
set y2label "distance (KM)"
set ytics nomirror
set y2tics
set xrange [0.5:runs+0.5]
plot "runs.csv" using 1:4 skip 1 with linespoints pt 7 ps 0.6 lw 2 lc rgb "#d9a521" title "coins", \
     "runs.csv" using 1:3 skip 1 axes x1y2 with linespoints pt 5 ps 0.5 lw 1 lc rgb "#3b7dd8" title "distance"

set output "upgrades.png"
set title "Workshop levels owned and coins held after each run"
set ylabel "levels owned"
set y2label "coins held"
stats "runs.csv" using 13 skip 1 nooutput
levelTics = (STATS_max > 10 ? 5 : 1)
set ytics levelTics
set yrange [0:(STATS_max > 0 ? STATS_max + 1 : 1)]
set y2range [0:*]
plot "runs.csv" using 1:13 skip 1 with steps lw 2 lc rgb "#2e9e5b" title "levels owned", \
     "runs.csv" using 1:12 skip 1 axes x1y2 with lines lw 1 lc rgb "#d9a521" title "coins held"

set output "run-length.png"
set title "Seconds per run"
unset y2label
unset y2tics
set ytics mirror autofreq
set ylabel "seconds"
set yrange [0:*]
set style fill solid 0.6 border -1
plot "runs.csv" using 1:2 skip 1 with boxes lc rgb "#7a5cc4" title "run length"
