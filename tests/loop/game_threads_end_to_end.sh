#!/bin/sh
# The program's threads at work together: a recording run and a per-frame run
# with the pad fed through a pipe, each stopped from outside by SIGTERM (an
# orderly end with status 0 passes as well as death by the signal), then a
# threaded replay with the pad open, which the replay's quit must end. Built
# with ThreadSanitizer (GAME_TSAN), a race report ends the program with status
# 66; any sanitizer report on standard error fails the test as well.
game="$1"
make_recording="$2"
. "$(dirname "$0")/game_runs.sh"
quiet() {
    if grep -qE 'Sanitizer|runtime error' "$1"; then fail "report in $1:"; cat "$1"; fi
    for line in 'no xbox360 gamepad found' paj0 bork; do
        grep -qF "$line" "$2" && fail "the pad said $line"
    done
}

rm -rf record && mkdir record
press_pad

# Runs the program with the pad in the background until it has started its
# loop and run for $1 seconds more, then stops it with SIGTERM.
stopped_run() {
    seconds=$1 name=$2
    shift 2
    GAME_PAD_DEVICE=pad "$game" --joystick "$@" > $name.out 2> $name.err 3>&- &
    pid=$!
    waited=0
    while ! grep -q 'anim fps' $name.out && kill -0 $pid 2> /dev/null && [ $waited -lt 600 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep "$seconds"
    kill -TERM $pid 2> /dev/null
    wait $pid
    status=$?
    [ "$status" = 0 ] || [ "$status" = 143 ] || fail "$name ended with $status"
    expect_in 'anim fps: 50' $name.out
    quiet $name.err $name.out
}

stopped_run 6 record
# Without the pad's events, 6 s of steps come to far less than 8 KB.
file=$(ls -t record | head -n 1)
[ -n "$file" ] && [ "$(wc -c < "record/$file")" -ge 8192 ] || fail "the pad's events were not recorded"
stopped_run 3 single_thread --playbackmode=single_thread

"$make_recording" generated.rec 250 5 || fail "make_recording failed"
GAME_PAD_DEVICE=pad "$game" --joystick --playbackmode=replay --playbackfile=generated.rec \
    > replay.out 2> replay.err 3>&-
status=$?
[ "$status" = 0 ] || fail "replay ended with $status"
expect_in 'draw_thread quit: replay data ends' replay.out
quiet replay.err replay.out

release_pad

# A parent that leaves many descriptors open (an ordinary soft limit allows
# 20,000 and more) gives the pad one past 1023, more than a select's set
# holds. An idle pad read from there lets one SIGINT end the run in order
# (status 0: a reader that never saw the quit would leave the end to the
# grace, 130).
# with_descriptors N COMMAND..., run by bash -c (sh takes no descriptor past
# 9): COMMAND with the descriptors 3 to N + 2 open on /dev/null, the soft
# limit raised as far as they need.
# shellcheck disable=SC2016
with_descriptors='n=$1
shift
limit=$(ulimit -S -n)
[ "$limit" = unlimited ] || [ "$limit" -gt $((n + 100)) ] || ulimit -S -n $((n + 100)) || exit 125
for fd in $(seq 3 $((n + 2))); do eval "exec $fd< /dev/null"; done
exec "$@"'
# The descriptor on which the program holds FILE: one find for them all,
# as a process each costs up to a second under an emulator.
descriptor_of() {
    find /proc/$pid/fd -mindepth 1 -printf '%f %l\n' 2> /dev/null |
        while read -r fd target; do [ "$target" = "$1" ] && echo "$fd"; done
}
rm -f idle-pad && mkfifo idle-pad
exec 4<> idle-pad
out=many-descriptors.out
GAME_PAD_DEVICE=idle-pad bash -c "$with_descriptors" with_descriptors 1100 "$game" --joystick --playbackfile=record/many-descriptors \
    > $out 2> $out.err &
pid=$!
wait_for_size record/many-descriptors 84 120
pad_fd=$(descriptor_of "$(pwd)/idle-pad")
[ "${pad_fd:-0}" -gt 1023 ] || fail "the pad's descriptor is ${pad_fd:-none}, not past 1023: $(cat $out $out.err)"
stop INT
exec 4>&-
expect_quit INT
quiet $out.err $out
expect_pad_steps record/many-descriptors

exit $failed
