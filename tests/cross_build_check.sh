#!/bin/bash
# Recordings across the 64-bit and the 32-bit builds, run from the source root
# (the programs read data/ and pyt/ there):
#
#   tests/cross_build_check.sh BUILD64 BUILD32 RUN32...
#
# RUN32... runs a program of the 32-bit build from the source root (in its own
# system root); the 64-bit programs run here. The builds store every record
# alike but a string's length, which is the size type: 8 bytes in the 64-bit
# build, 4 in the 32-bit one.
set -u
build64=$1 build32=$2
shift 2
run32=("$@")
dir=$build32/cross
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Every run is bounded: a misread recording must end, not hang.
run64() { timeout 120 "$@"; }
run32() { timeout 120 "${run32[@]}" "$@"; }

# replay RUNNER BUILD MODE FILE EXPECTED-STATUS: replays FILE with the game of
# BUILD and compares its status and its whole output.
replay() {
    local runner=$1 build=$2 mode=$3 file=$4 expected=$5
    local out=$dir/$mode-$(basename "$file").out
    $runner "$build/loop/game" --playbackmode="$mode" --playbackfile="$file" >"$out" 2>&1
    local status=$?
    [ "$status" = "$expected" ] || fail "$build $mode of $file ended with $status: $(cat "$out")"
    [ "$(cat "$out")" = "$(printf 'anim fps: 50\ndraw_thread quit: replay data ends')" ] ||
        fail "$build $mode of $file said: $(cat "$out")"
}

rm -rf "$dir" && mkdir -p "$dir"

# Move events alone: the same bytes from both builds, each replayed by the other.
run64 "$build64/tools/make_recording" "$dir/moves64.rec" 1000 0 || fail "64-bit make_recording"
run32 "$build32/tools/make_recording" "$dir/moves32.rec" 1000 0 || fail "32-bit make_recording"
cmp "$dir/moves64.rec" "$dir/moves32.rec" || fail "the builds wrote different recordings of moves"
replay run64 "$build64" replayeveryframe "$dir/moves32.rec" 0
replay run32 "$build32" replayeveryframe "$dir/moves64.rec" 0
# Threaded, at the real rate: 2 s each.
run64 "$build64/tools/make_recording" "$dir/short64.rec" 100 0 || fail "64-bit make_recording"
run32 "$build32/tools/make_recording" "$dir/short32.rec" 100 0 || fail "32-bit make_recording"
replay run64 "$build64" replay "$dir/short32.rec" 0
replay run32 "$build32" replay "$dir/short64.rec" 0

# Shots from the 64-bit build, read with 4-byte lengths. Step 0 (four moves
# and a shot) reads whole, the shot's text length being the low half of its
# 8-byte 0; then the length's high half is read as step 1's count, 0, and
# step 1's real count as its item version. The bytes after fall out of step
# the same way: steps 2 and 3 read counts 0 (step 1's item version, then its
# first move kind); step 4's count is the high half of that move's amount, and
# its events begin at the second move's move kind 1, read as a move, then the
# third's move kind 2, "cam_select", whose text length, the low half of an
# amount, lies far past the end of the file. A cut step ends the replay:
# "replay data ends" and status 0, after 4 steps.
run64 "$build64/tools/make_recording" "$dir/shots64.rec" 100 10 || fail "64-bit make_recording"
replay run32 "$build32" replayeveryframe "$dir/shots64.rec" 0
replay run32 "$build32" replay "$dir/shots64.rec" 0

[ "$failed" = 0 ] && echo "cross-build checks passed"
exit $failed
