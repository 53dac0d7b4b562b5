# Draws the plots of a simulation from runs.csv in the current directory (skorrwind simulate runs
# it in its output directory; scripts/plot-simulation DIR draws them again):
#   coins-distance.png  coins and distance of each run
#   upgrades.png        workshop levels owned after each run, and the coins held
#   run-length.png      seconds each run lasted
# A figure whose values span a decade or more is drawn on a log axis, so that the first runs do
# not flatten to zero beside the last ones; values of 0 have no place there and are left out.
set datafile separator ","
set terminal pngcairo size 1000,600 font "DejaVu Sans,11"
set grid
set key top left
set xlabel "run"

stats "runs.csv" using 1 skip 1 nooutput
runs = STATS_records

# The value of column c where it is above 0; none (left out of the plot) otherwise.
positive(c) = (column(c) > 0 ? column(c) : 1/0)

# Each figure's axis is a log one when its positive values reach ten times their least or more.
# Of each pair, the first stats takes the largest value, the second the least above 0
# (a value of 0 counts as the largest, so that every row is a valid point).
largest = 0
stats "runs.csv" using 4 skip 1 nooutput
largest = STATS_max
stats "runs.csv" using (column(4) > 0 ? column(4) : largest) skip 1 nooutput
coinsLog = (largest > 0 && largest >= 10 * STATS_min)
stats "runs.csv" using 3 skip 1 nooutput
largest = STATS_max
stats "runs.csv" using (column(3) > 0 ? column(3) : largest) skip 1 nooutput
distanceLog = (largest > 0 && largest >= 10 * STATS_min)
stats "runs.csv" using 12 skip 1 nooutput
largest = STATS_max
stats "runs.csv" using (column(12) > 0 ? column(12) : largest) skip 1 nooutput
heldLog = (largest > 0 && largest >= 10 * STATS_min)
stats "runs.csv" using 2 skip 1 nooutput
largest = STATS_max
stats "runs.csv" using (column(2) > 0 ? column(2) : largest) skip 1 nooutput
secondsLog = (largest > 0 && largest >= 10 * STATS_min)

set output "coins-distance.png"
set title "Coins and distance per run"
set ylabel "coins"
set y2label "distance (KM)"
set ytics nomirror
set y2tics
if (coinsLog) { set logscale y; set ylabel "coins (log)" }
if (distanceLog) { set logscale y2; set y2label "distance (KM, log)" }
set xrange [0.5:runs+0.5]
plot "runs.csv" using 1:(coinsLog ? positive(4) : $4) skip 1 with linespoints pt 7 ps 0.6 lw 2 lc rgb "#d9a521" title "coins", \
     "runs.csv" using 1:(distanceLog ? positive(3) : $3) skip 1 axes x1y2 with linespoints pt 5 ps 0.5 lw 1 lc rgb "#3b7dd8" title "distance"
unset logscale y
unset logscale y2

set output "upgrades.png"
set title "Workshop levels owned and coins held after each run"
set ylabel "levels owned"
set y2label "coins held"
stats "runs.csv" using 13 skip 1 nooutput
levelTics = (STATS_max > 10 ? 5 : 1)
set ytics levelTics
set yrange [0:(STATS_max > 0 ? STATS_max + 1 : 1)]
if (heldLog) { set logscale y2; set y2range [*:*]; set y2label "coins held (log)" } else { set y2range [0:*] }
plot "runs.csv" using 1:13 skip 1 with steps lw 2 lc rgb "#2e9e5b" title "levels owned", \
     "runs.csv" using 1:(heldLog ? positive(12) : $12) skip 1 axes x1y2 with lines lw 1 lc rgb "#d9a521" title "coins held"
unset logscale y2

set output "run-length.png"
set title "Seconds per run"
unset y2label
unset y2tics
set ytics mirror autofreq
set ylabel "seconds"
set style fill solid 0.6 border -1
if (secondsLog) {
    set logscale y
    set yrange [*:*]
    set ylabel "seconds (log)"
    plot "runs.csv" using 1:(positive(2)) skip 1 with impulses lw 4 lc rgb "#7a5cc4" title "run length"
} else {
    set yrange [0:*]
    plot "runs.csv" using 1:2 skip 1 with boxes lc rgb "#7a5cc4" title "run length"
}
