#!/bin/sh
# One stop request ends the process in every state a run can be in: in order
# (status 0) where its end can come, otherwise at once with 128 + the
# signal's number, within 5 s of the first signal. The states: an end held
# up by a standard output that nobody reads (after a quit, at a replay's
# end, in a failure's report, in the help), an open that waits for a peer
# that never comes, the first moments of a run, the very end of an exit. A
# run that hangs is killed after a while (status 137) and fails.
game="$1"
make_recording="$2"
late_signal="$3"
early_signal="$4"
. "$(dirname "$0")/game_runs.sh"

here=$(pwd)
rm -rf record cases && mkdir record cases

# An end that nothing asked for, held up: a replay of 5 s whose output is
# full once it has begun, so its last line waits. One SIGTERM then ends it at
# once, well before a quit's grace; so does timeout's, which comes twice
# (timeout relays the signal it is sent to the program and its group).
"$make_recording" replay-250 250 > /dev/null
# The same end in a failure's report: 250 empty steps, then a step event,
# which has no payload rule.
{
    game_record
    head -c $((10 + 249 * 8)) /dev/zero
    printf '\001\000\000\000\000\000\000\000\000\000\010\000\000\000'
} > bad-after-250
# drained TEXT: what the held output holds so far is in $out, TEXT among it.
drained() {
    drain $name-pipe
    written "$1"
}
# ends_at_once PROGRAM SIGNAL: once a thread of PROGRAM waits on the full
# output, SIGNAL to $pid ends the run at once, with 128 + its number.
ends_at_once() {
    within 60 waits_in pipe_write $1 || fail "$name: no write waited on the full output"
    clock_ms
    signalled=$ms
    kill -s $2 $pid
    ended
    exec 3>&-
    case $2 in INT) expected=130 ;; TERM) expected=143 ;; esac
    [ "$status" = $expected ] || fail "$name: SIG$2 to a held-up end ended it with $status: $(cat $out)"
    ended_within $signalled 0 3000 "$name's end"
}
# held_end NAME FILE kill|timeout
held_end() {
    name=$1 file=$2 how=$3
    out=$name.out
    : > $out
    held_output $name
    case $how in
    kill) "$game" --playbackmode=replay --playbackfile=$file > $name-pipe 2> $out.err & ;;
    timeout) timeout --preserve-status -s TERM 60 "$game" --playbackmode=replay --playbackfile=$file \
        > $name-pipe 2> $out.err & ;;
    esac
    pid=$!
    within 60 drained 'anim fps'
    fill $name-pipe
    # The program, not timeout.
    program=$pid
    [ $how = kill ] || program=$(pgrep -P $pid)
    ends_at_once $program TERM
}
held_end replay-end replay-250 kill
held_end replay-end-timeout replay-250 timeout
held_end failure-report bad-after-250 kill

# The same in the reports of the failures at start-up, and in the help and a
# usage error, each written to a stream that is full before the program
# starts: one SIGINT ends it at once.
mkdir cases/broken-model cases/no-data
cp -RL data cases/broken-model/data
head -c 40 data/cube.rwx > cases/broken-model/data/cube.rwx
ln -s "$here/pyt" cases/broken-model/pyt
ln -s "$here/pyt" cases/no-data/pyt
# A library that has os.py but no optparse.py: the options script's
# traceback, from a text run before any expression.
lib=$(cd pyt/lib && echo python3.*)
mkdir -p cases/no-optparse/pyt/lib/$lib
ln -s "$here/pyt/lib/$lib"/* cases/no-optparse/pyt/lib/$lib/
rm cases/no-optparse/pyt/lib/$lib/optparse.py
ln -s "$here/data" cases/no-optparse/data
: > empty-replay
# held_report NAME out|err OPTIONS...: run in cases/NAME or here.
held_report() {
    name=$1 stream=$2
    shift 2
    out=$name.out
    : > $out
    held_output $name
    fill $name-pipe
    dir=$here
    [ -d cases/$name ] && dir=cases/$name
    case $stream in
    out) (cd $dir && exec "$game" "$@") > $name-pipe 2> $out.err & ;;
    err) (cd $dir && exec "$game" "$@") > $out 2> $name-pipe & ;;
    esac
    pid=$!
    ends_at_once $pid INT
}
held_report help out --help
held_report usage err --bogus
held_report mode err --playbackmode=Record
held_report empty-replay out --playbackmode=replay --playbackfile=empty-replay
held_report broken-model err --playbackfile=/dev/null
held_report no-data err --playbackfile=/dev/null
held_report no-optparse err --playbackfile=/dev/null

# An open that never returns: the pad's device with no writer, a recording
# with no reader, a replay with no writer, a model that is a FIFO. Once the
# open waits, timeout is asked to stop the program (it relays SIGINT to it);
# each ends by the grace, 4 s after the signal, with 130.
rm -f pad-fifo recording-fifo replay-fifo
mkfifo pad-fifo recording-fifo replay-fifo
mkdir cases/model-fifo
cp -RL data cases/model-fifo/data
ln -s "$here/pyt" cases/model-fifo/pyt
rm cases/model-fifo/data/cube.rwx && mkfifo cases/model-fifo/data/cube.rwx
# held_open: the program, timeout's child, waits in an open.
held_open() {
    child=
    { read -r child < /proc/$pid/task/$pid/children; } 2> /dev/null
    [ -n "$child" ] && waits_in wait_for_partner $child
}
# blocked NAME OPTIONS...: run in cases/NAME or here.
blocked() {
    name=$1
    shift
    out=$here/$name.out
    dir=$here
    [ -d cases/$name ] && dir=cases/$name
    (cd $dir && exec timeout --preserve-status -k 30 -s INT 60 "$game" "$@") > $out 2> $out.err &
    pid=$!
    within 60 held_open || fail "$name: no open waited: $(cat $out $out.err)"
    clock_ms
    signalled=$ms
    kill -s INT $pid
    ended
    [ "$status" = 130 ] || fail "$name: stopped while an open waited, ended with $status: $(cat $out $out.err)"
    ended_within $signalled 3000 5000 "$name"
}
export GAME_PAD_DEVICE=pad-fifo
blocked pad --joystick --playbackfile=record/pad
unset GAME_PAD_DEVICE
replays record/pad replay
blocked recording --playbackfile=recording-fifo
blocked replay --playbackmode=replay --playbackfile=replay-fifo
blocked model-fifo --playbackfile=/dev/null

# An orderly quit held up for good: its line waits on an output that nobody
# reads. Cut by the grace, not before 3 s and within 5 s, with 130, and
# every step it made is in the file, in both recording modes. An output
# that drains 2.5 s late lets the same end come in order.
# held_quit MODE never|late
held_quit() {
    mode=$1 drains=$2
    name=quit-$mode-$drains
    out=$name.out
    : > $out
    held_output $name
    "$game" --playbackmode=$mode --playbackfile=record/$name > $name-pipe 2> $out.err &
    pid=$!
    wait_for_size record/$name 32 60
    fill $name-pipe
    clock_ms
    signalled=$ms
    kill -s INT $pid
    if [ $drains = late ]; then
        sleep 2.5
        drain $name-pipe
        ended
        drain $name-pipe
        expect_quit INT
    else
        ended
        [ "$status" = 130 ] || fail "$name: a quit held up for good ended with $status"
        ended_within $signalled 3000 5000 "$name's end"
    fi
    exec 3>&-
    expect_empty_steps record/$name
    replays record/$name replayeveryframe
}
for mode in record single_thread; do
    held_quit $mode never
    held_quit $mode late
done

# While the pad's open waits nothing runs that would make worlds nobody
# takes: the memory it holds stays the same over 10 s (VmRSS, in kB; before,
# it grew by about 330 kB a second). Then the pad opens and the run ends in
# order.
rss() {
    status_field VmRSS
    echo "${field%% *}"
}
rm -f slow-pad && mkfifo slow-pad
export GAME_PAD_DEVICE=slow-pad
start slow-pad.out --joystick --playbackfile=record/slow-pad
unset GAME_PAD_DEVICE
wait_for 'anim fps'
sleep 1
before=$(rss)
sleep 10
after=$(rss)
[ $((after - before)) -lt 512 ] || fail "while the pad's open waited 10 s, VmRSS went from $before to $after kB"
exec 4<> slow-pad
wait_for_size record/slow-pad 84 60
stop TERM
exec 4>&-
expect_quit TERM
expect_pad_steps record/slow-pad

# A SIGINT in a run's first moments, after the program's first code but
# before its libraries' constructors and main: it waits for the thread that
# takes it and asks for a quit. So it does where the process starts with it
# at the default action (timeout's child), which would end it at once, and
# where it starts ignored (a job of a shell started with &), which would
# throw it away.
preload_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
out=early-default.out
timeout -s KILL 60 env LD_PRELOAD=$early_signal ASAN_OPTIONS=$preload_options \
    "$game" --playbackfile=record/early-default > $out 2> $out.err
status=$?
expect_no_report
expect_quit INT
out=early-ignored.out
(trap '' INT && exec env LD_PRELOAD=$early_signal ASAN_OPTIONS=$preload_options \
    "$game" --playbackfile=record/early-ignored) > $out 2> $out.err &
pid=$!
ended
expect_quit INT
for run in early-default early-ignored; do
    expect_empty_steps record/$run
    replays record/$run replay
done

# A signal at the very end of an exit, once the static objects are gone
# (the interpreter's exit after help or a usage error, the return from main
# after a replay): nothing is left to stop in order, so it ends the process
# at once, and touches nothing that is freed. The sanitizers' runtimes come
# after the preloaded library.
game_record > game-record-only
for options in --help --bogus "--playbackmode=replay --playbackfile=game-record-only"; do
    out=late.out
    # shellcheck disable=SC2086
    LD_PRELOAD=$late_signal ASAN_OPTIONS=$preload_options \
        "$game" $options > $out 2> $out.err
    status=$?
    expect_no_report
    [ "$status" = 143 ] || fail "SIGTERM at the end of the exit of $options: status $status: $(cat $out.err)"
done

exit $failed
