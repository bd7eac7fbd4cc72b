# What the end-to-end scripts share, sourced by them: running the program in
# the background, waiting for it with a bound, stopping it, and checking what
# a recording holds and that it replays to its end. $game is the program.
failed=0
fail() { echo "FAIL: $*"; failed=1; }
expect_in() { grep -qF -- "$1" "$2" || fail "no \"$1\" in $2: $(cat "$2")"; }

# start OUT OPTIONS...: the program in the background, its output in OUT
# and its errors in OUT.err.
start() {
    out=$1
    shift
    : > "$out"
    "$game" "$@" > "$out" 2> "$out.err" &
    pid=$!
}
# The polls below read /proc and the output with the shell's own read: under
# an emulator a process for each poll costs up to a second, and the polls
# would take the cores from the program they wait for.
# Whether the program still runs; one that ended stays a zombie until waited for.
alive() {
    stat=
    { read -r stat < /proc/$pid/stat; } 2> /dev/null
    state=${stat##*) }
    [ -n "$stat" ] && [ "${state%% *}" != Z ]
}
# status_field NAME: the field NAME of the program's /proc status, in $field
# (empty once it has ended).
status_field() {
    field=
    { while read -r key value; do
        [ "$key" = "$1:" ] && field=$value && break
    done < /proc/$pid/status; } 2> /dev/null
}
# within SECONDS TEST...: waits until the command TEST succeeds, the program
# has ended, or SECONDS have passed (the clock is read once in 20 polls).
within() {
    deadline=$(($(date +%s) + $1)) polls=0
    shift
    until "$@"; do
        alive || return
        polls=$((polls + 1))
        [ $((polls % 20)) != 0 ] || [ "$(date +%s)" -lt $deadline ] || return
        sleep 0.05
    done
}
# written TEXT: $out holds it.
written() {
    while IFS= read -r line || [ -n "$line" ]; do
        case $line in *"$1"*) return 0 ;; esac
    done < "$out"
    return 1
}
# waits_in PLACE PID: a thread of the process PID waits in the kernel at
# PLACE (pipe_write: a write to a full pipe; wait_for_partner: the open of a
# FIFO that has no peer; do_sigtimedwait: the stop signals' thread).
waits_in() {
    for wchan in /proc/$2/task/*/wchan; do
        place=
        { read -r place < "$wchan"; } 2> /dev/null
        case $place in *$1*) return 0 ;; esac
    done
    return 1
}
# taken SIGNAL: the program has taken it; it no longer waits in the pending
# set of the process (an ended one has nothing pending).
taken() {
    case $1 in INT) bit=0x2 ;; TERM) bit=0x4000 ;; esac
    status_field ShdPnd
    [ $((0x${field:-0} & bit)) = 0 ]
}
size_of() { if [ -e "$1" ]; then wc -c < "$1"; else echo 0; fi; }
holds() { [ "$(size_of "$1")" -ge "$2" ]; }
# wait_for TEXT [SECONDS]: until the program has written TEXT to $out (120 s).
wait_for() { within "${2:-120}" written "$1"; }
# wait_for_size FILE BYTES [SECONDS]: until FILE holds BYTES (120 s).
wait_for_size() { within "${3:-120}" holds "$1" "$2"; }
# ended: waits for the end, whose time it keeps in $ended_at; a run that
# does not end is killed after a while (status 137), so that it fails
# instead of hanging. A sanitizer's report in OUT.err fails too, also when
# the run ended at once and its status cannot tell.
ended() {
    (sleep 30 && kill -s KILL $pid) > /dev/null 2>&1 &
    watchdog=$!
    # Quiet: the shell would report a program that SIGKILL ended.
    wait $pid 2> /dev/null
    status=$?
    clock_ms
    ended_at=$ms
    kill $watchdog 2> /dev/null
    expect_no_report
}
expect_no_report() {
    if grep -qE 'Sanitizer|runtime error' "$out.err" 2> /dev/null; then
        fail "report in $out.err:"
        cat "$out.err"
    fi
}
# The clock for the bounds of an end, in $ms: milliseconds since the machine
# started (10 ms steps), read by the shell itself, so that no process start
# of the test's own lies in the program's time; a loaded machine may take
# long to start one.
clock_ms() {
    read -r up _ < /proc/uptime
    ms=$((${up%.*} * 1000 + (1${up#*.} - 100) * 10))
}
# ended_within FROM LEAST MOST WHAT: the run ended (ended) between LEAST
# and MOST ms after FROM (clock_ms).
ended_within() {
    took=$((ended_at - $1))
    [ "$took" -ge "$2" ] && [ "$took" -le "$3" ] || fail "$4 took $took ms, not $2 to $3"
}
# held_output NAME: the FIFO NAME-pipe for the program's standard output,
# held open at both ends (descriptor 3), so that the program never meets its
# end and the test decides when it is read.
held_output() {
    rm -f $1-pipe && mkfifo $1-pipe
    exec 3<> $1-pipe
}
# fill PIPE: full to its last byte, so that the program's next write to it
# waits: by pages while one fits (a write of a page or less goes in whole or
# not at all), then one byte at a time.
fill() {
    for block in 4096 1; do
        tr '\000' '\n' < /dev/zero | dd of=$1 oflag=nonblock bs=$block 2> /dev/null
    done
}
# drain PIPE: appends what it holds to $out.
drain() { dd if=$1 iflag=nonblock bs=65536 2> /dev/null >> $out; }
# stop SIGNAL: sends it and waits for the end.
stop() {
    kill -s "$1" $pid
    ended
}
# stop_twice: two signals held back while the process is stopped reach it
# together: the second is part of the first one's request, a single quit.
stop_twice() {
    kill -s STOP $pid
    kill -s INT $pid
    kill -s TERM $pid
    stop CONT
}
# A stopped run ends as a quit does: status 0, the quit on the last line.
expect_quit() {
    [ "$status" = 0 ] || fail "$out: stopped with SIG$1, ended with $status: $(cat "$out")"
    [ "$(tail -n 1 "$out")" = "draw_thread quit: SIG$1" ] || fail "$out ends: $(cat "$out")"
}
# The bytes of the game record at the rate 50, with which every recording begins.
game_record() { printf '\000\000\062\000\000\000'; }
# A recording without a pad: the game record at the rate 50, then n >= 1
# empty steps, 10 bytes for the first and 8 for each further one.
expect_empty_steps() {
    size=$(size_of "$1")
    if [ "$size" -lt 16 ] || [ $(((size - 16) % 8)) != 0 ]; then
        fail "$1: $size bytes are no whole number of empty steps"
        return
    fi
    { game_record; head -c $((size - 6)) /dev/zero; } | cmp -s - "$1" ||
        fail "$1 holds other bytes than $(((size - 16) / 8 + 1)) empty steps"
}
# With a pad every step holds its four moves: after the game record 78 bytes
# for the first step, with the preambles, and 72 for each further one.
expect_pad_steps() {
    size=$(size_of "$1")
    [ "$size" -ge 84 ] && [ $(((size - 84) % 72)) = 0 ] || fail "$1: $size bytes are no whole number of pad steps"
}
# replays RECORDING MODE...: each mode replays it to its end.
replays() {
    recording=$1
    shift
    for replay_mode in "$@"; do
        "$game" --playbackmode=$replay_mode "--playbackfile=$recording" > $replay_mode.out
        status=$?
        [ "$status" = 0 ] || fail "$replay_mode of $recording ended with $status: $(cat $replay_mode.out)"
        expect_in 'anim fps: 50' $replay_mode.out
        expect_in 'draw_thread quit: replay data ends' $replay_mode.out
        grep -q 'recording to' $replay_mode.out && fail "$replay_mode of $recording recorded"
    done
}
# press_pad: a pad fed through the pipe "pad" (GAME_PAD_DEVICE=pad), until
# release_pad: js_event records as the device sends them (time, value, type,
# number, little endian): the opening state of axis 1 (type 0x82), then axis
# 0 and axis 4 far over and button 4 pressed and released, over and over.
press_pad() {
    rm -f pad pressing && mkfifo pad
    # Held open for reading and writing: the program's open does not wait for
    # a writer, and its reads never meet the pipe's end.
    exec 3<>pad
    printf '\000\000\000\000\000\040\202\001' >&3
    : > pressing
    (
        while [ -e pressing ]; do
            printf '\000\000\000\000\000\100\002\000' >&3
            printf '\000\000\000\000\377\177\002\004' >&3
            printf '\000\000\000\000\001\000\001\004' >&3
            printf '\000\000\000\000\000\000\001\004' >&3
            printf '\000\000\000\000\000\000\002\004' >&3
            sleep 0.05
        done
    ) &
    presser=$!
}
release_pad() {
    rm -f pressing
    wait $presser
    exec 3>&-
}
