#!/bin/sh
# Runs a fuzz target for a while and tells how it went in a line or, on a
# finding, in the report's end and the input itself:
#   run_target.sh TARGET SECONDS [libFuzzer options and corpus directories]
# libFuzzer's own output goes to TARGET.log beside the target. A finding
# (crash, sanitizer report, timeout, allocation over the limit) is kept where
# the options' -artifact_prefix says; its path and, for a small one, its
# bytes in base64 end the output, so that the CI log holds it too.
target="$1"
seconds="$2"
shift 2
name=$(basename "$target")
log="$target.log"

if "$target" -max_total_time="$seconds" -print_final_stats=1 "$@" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    added=$(sed -n 's/^stat::new_units_added: *//p' "$log")
    slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log")
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
    echo "$name: $runs runs in $seconds s, $added new inputs, slowest ${slowest} s, peak RSS $rss MB"
    exit 0
fi

echo "$name: FINDING (the end of $log follows)"
tail -n 40 "$log"
finding=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)
if [ -n "$finding" ] && [ -f "$finding" ]; then
    echo "$name: the input is kept in $finding"
    size=$(wc -c < "$finding")
    if [ "$size" -le 4096 ]; then
        echo "$name: its $size bytes in base64: $(base64 -w 0 "$finding")"
    fi
fi
exit 1
