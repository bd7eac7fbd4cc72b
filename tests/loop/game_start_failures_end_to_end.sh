#!/bin/sh
# Every way start-up fails ends the process with status 255 after the
# failing part's report on standard error, never by a signal or an abort:
# a missing data/, pyt/ or standard library, an interpreter that cannot
# start, a model that is missing, unreadable or breaks a
# limit, help or usage text that cannot be written. Each case runs in a
# directory of its own made here beside the test's data/ and pyt/.
game="$1"
. "$(dirname "$0")/game_runs.sh"

here=$(pwd)
rm -rf cases && mkdir cases

# case_dir NAME [data] [pyt]: cases/NAME holding what is named, a copy of
# data/ that the case may spoil and a link to pyt/.
case_dir() {
    dir=cases/$1
    shift
    mkdir $dir
    for what; do
        case $what in
        data) cp -RL data $dir/data ;;
        pyt) ln -s "$here/pyt" $dir/pyt ;;
        esac
    done
}

# ends NAME STATUS TEXT HOW OPTIONS...: the program run in cases/NAME
# ends with STATUS and TEXT in its output, on the last line of its standard
# error that is not empty where it is there, and says nothing of an abort.
# HOW is "as is", "out full" or "err full" (that output on /dev/full, which
# takes nothing), or "unreadable": without the power to read what
# permissions forbid, which root otherwise has.
ends() {
    name=$1 expected=$2 text=$3 how=$4
    shift 4
    : > $name.out
    : > $name.err
    to_out=$name.out to_err=$name.err without=
    case $how in
    "out full") to_out=/dev/full ;;
    "err full") to_err=/dev/full ;;
    unreadable) [ "$(id -u)" = 0 ] && without="setpriv --bounding-set=-dac_override,-dac_read_search" ;;
    esac
    (cd cases/$name && $without "$game" "$@") > $to_out 2> $to_err
    status=$?
    [ "$status" = "$expected" ] || fail "$name $* ended with $status: $(cat $name.out $name.err)"
    [ -z "$text" ] || grep -qF -- "$text" $name.out $name.err || fail "$name $* said: $(cat $name.out $name.err)"
    # The report ends with the failure: nothing follows it that the user did
    # not cause.
    if [ -n "$text" ] && grep -qF -- "$text" $name.err; then
        grep -v '^$' $name.err | tail -n 1 | grep -qF -- "$text" || fail "$name $* said more after \"$text\": $(cat $name.err)"
    fi
    grep -qF 'terminate called' $name.err && fail "$name $* aborted: $(cat $name.err)"
    grep -qF 'recording to' $name.out && fail "$name $* went on to record: $(cat $name.out)"
}

# The message names what is missing and where the program runs from.
runs_from="; the program runs from the directory that holds data/ and pyt/"
case_dir no-data pyt
ends no-data 255 "game: no data/ in $here/cases/no-data$runs_from" "as is"
case_dir no-pyt data
ends no-pyt 255 "game: no pyt/ in $here/cases/no-pyt$runs_from" "as is"
case_dir neither
ends neither 255 "game: no data/ and no pyt/ in $here/cases/neither$runs_from" "as is"
# A pyt/ without the standard library, empty or with its library a link to
# nowhere: checked for before the interpreter starts, which would end with a
# dump of its path configuration.
lib=$(cd pyt/lib && echo python3.*)
no_library="; pyt/lib/$lib must hold the standard library of Python ${lib#python}"
case_dir empty-pyt data
mkdir cases/empty-pyt/pyt
ends empty-pyt 255 "game: no pyt/lib/$lib/os.py in $here/cases/empty-pyt$no_library" "as is"
case_dir dangling-library data
mkdir -p cases/dangling-library/pyt/lib
ln -s "$here/cases/nowhere" cases/dangling-library/pyt/lib/$lib
ends dangling-library 255 "game: no pyt/lib/$lib/os.py in $here/cases/dangling-library$no_library" "as is"
for name in no-data no-pyt neither empty-pyt dangling-library; do
    [ "$(wc -l < $name.err)" = 1 ] || fail "$name said more than one line: $(cat $name.err)"
done

# An interpreter that fails to start all the same ends as the other failures
# do, after its own report.
case_dir bad-python data pyt
export PYTHONMALLOC=junk
ends bad-python 255 "Python runtime state: preinitializing" "as is"
unset PYTHONMALLOC
expect_in "Fatal Python error: preconfig_init_allocator: PYTHONMALLOC: unknown allocator" bad-python.err

# A model that the scripts cannot read: the traceback says why.
case_dir missing-model data pyt
rm cases/missing-model/data/cube.rwx
ends missing-model 255 "FileNotFoundError: [Errno 2] No such file or directory: 'data/cube.rwx'" "as is"
case_dir directory-model data pyt
rm cases/directory-model/data/L.rwx && mkdir cases/directory-model/data/L.rwx
ends directory-model 255 "IsADirectoryError: [Errno 21] Is a directory: 'data/L.rwx'" "as is"
case_dir unreadable-model data pyt
chmod 000 cases/unreadable-model/data/dwarf/dwarfframes2.mm3d
ends unreadable-model 255 "PermissionError: [Errno 13] Permission denied: 'data/dwarf/dwarfframes2.mm3d'" \
    unreadable
# A model read whole whose data breaks a limit: no Python error, one line.
case_dir broken-model data pyt
sed -i 's/^Quad 5 6 8 7$/Quad 5 6 8 9/' cases/broken-model/data/smallcube.rwx
ends broken-model 255 "game: uncaught exception model_error: data/smallcube.rwx: quad 5 uses vertex 9, the model has 8 vertices (counted from 1)" "as is"

# Help and usage text that cannot be written, with Python's standard streams
# written through at once and buffered to its exit.
case_dir options data pyt
for unbuffered in 1 ''; do
    if [ -n "$unbuffered" ]; then export PYTHONUNBUFFERED=1; else unset PYTHONUNBUFFERED; fi
    ends options 255 "No space left on device" "out full" --help
    ends options 255 "" "err full" --bogus
    # Written, the help ends with 0 and the usage error with 2, as before.
    ends options 0 "--playbackmode=PLAYBACKMODE" "as is" --help
    ends options 2 "no such option: --bogus" "as is" --bogus
done
unset PYTHONUNBUFFERED

# A value that names no mode is a usage error before any file is opened: the
# recording that was meant for replay is kept byte for byte.
case_dir modes data pyt
printf 'precious\000bytes' > cases/modes/precious.rec
cp cases/modes/precious.rec precious.rec
for mode in replya '' Record; do
    ends modes 2 "option --playbackmode: invalid choice: '$mode' (choose from 'record', 'render', 'replay', 'replayeveryframe', 'single_thread')" \
        "as is" "--playbackmode=$mode" --playbackfile=precious.rec
    cmp -s precious.rec cases/modes/precious.rec || fail "--playbackmode=$mode changed the file"
done
# So is a word that is no option, a mode typed as a command among them.
for words in replay "--joystick extra" "--playbackmode=replay replay"; do
    # shellcheck disable=SC2086
    ends modes 2 "error: not an option: '${words##* }'" "as is" $words --playbackfile=precious.rec
    cmp -s precious.rec cases/modes/precious.rec || fail "$words changed the file"
done

exit $failed
