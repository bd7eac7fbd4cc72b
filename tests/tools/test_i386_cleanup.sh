#!/bin/bash
# What tools/test-i386 mounts, removes and leaves behind, with its functions
# run on fixture trees with real mounts in a private mount namespace (which
# ends with the test, taking every mount along). binfmt_misc is a stand-in
# directory: the machine's own is never touched.
#
#   tests/tools/test_i386_cleanup.sh SCRIPT
set -u
script=$(realpath "$1")

if [ -z "${I386_TEST_DIR:-}" ]; then
    ns=(unshare -m --propagation private)
    [ "$(id -u)" = 0 ] || ns=(unshare -r -m --propagation private)
    if ! "${ns[@]}" mount -t tmpfs tmpfs /tmp 2>/dev/null; then
        echo "SKIP: no private mount namespace here (${ns[*]} cannot mount)"
        exit 77
    fi
    dir=$(realpath "$(mktemp -d)")
    I386_TEST_DIR=$dir "${ns[@]}" bash "$0" "$@"
    status=$?
    # Out of the namespace nothing of the fixtures is mounted any more.
    rm -rf "$dir"
    exit $status
fi
tmp=$I386_TEST_DIR
failed=0
trees=0
bad() {
    echo "FAIL: $*"
    failed=1
}

# Bounded waits: CONDITION is tried for up to 60 s.
wait_for() {
    local tries
    for ((tries = 0; tries < 600; tries++)); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Whether PID runs: not gone, nor a zombie (orphans may never be reaped here).
runs() { ps -o stat= -p "$1" 2>/dev/null | grep -qv '^Z'; }

# The mount points below DIR, as findmnt tells them (its \xHH escapes undone).
mounts_below() {
    local m
    findmnt -rn -o TARGET | while IFS= read -r m; do
        printf -v m '%b' "$m"
        [[ $m != "$1"/* ]] || printf '%s\n' "$m"
    done
}

# new_tree KIND: a source tree holding the script and an i386 root, really at
# $real, reached as $reached: plain, through a symbolic link, with a space in
# its path, or both.
new_tree() {
    local base=$tmp/tree$((++trees))
    mkdir -p "$base"
    case $1 in
    plain) real=$base/tree reached=$real ;;
    link)
        real=$base/real/tree reached=$base/link/tree
        ln -s real "$base/link"
        ;;
    space) real="$base/a dir/tree" reached=$real ;;
    "link and space")
        real="$base/a dir/tree" reached=$base/link/tree
        ln -s "a dir" "$base/link"
        ;;
    esac
    mkdir -p "$real/tools" "$real/.git" "$real/build-i386-root/etc"
    cp "$script" "$real/tools/test-i386"
    echo ref >"$real/.git/HEAD"
    echo kept >"$real/source.cpp"
    echo root >"$real/build-i386-root/etc/marker"
}

# in_tree CODE: CODE in a shell that sourced the script as a run from
# $reached would, with a stand-in binfmt_misc.
in_tree() {
    (
        cd "$reached" && source ./tools/test-i386 || exit 99
        binfmt=$tmp/binfmt$trees
        mkdir -p "$binfmt"
        eval "$1"
    )
}

# A run killed with SIGKILL while the tree is bound into the root.
killed_run() {
    in_tree 'mount_into_root /proc -t tmpfs tmpfs
        mount_into_root "$src" --bind "$src"
        kill -KILL $BASHPID' 2>/dev/null
}

# Whether FILE names one of the mounts left in the root of the newest tree.
names_a_mount() {
    local m
    while IFS= read -r m; do
        grep -qF "$m" "$1" && return 0
    done < <(mounts_below "$real/build-i386-root")
    return 1
}

tree_whole() {
    [ -f "$real/.git/HEAD" ] && [ -f "$real/source.cpp" ] && [ -f "$real/tools/test-i386" ]
}

# Nothing of the tree goes with the root, and the killed run's mounts go.
for kind in plain link space "link and space"; do
    new_tree "$kind"
    killed_run
    [ -n "$(mounts_below "$real/build-i386-root")" ] || bad "$kind: no bind of the tree to start from"
    in_tree remove_root >"$tmp/out" 2>&1
    [ $? = 0 ] || bad "$kind: removing the root failed: $(cat "$tmp/out")"
    tree_whole || bad "$kind: the tree's files went with the root"
    [ -z "$(mounts_below "$real/build-i386-root")" ] ||
        bad "$kind: still mounted: $(mounts_below "$real/build-i386-root")"
    [ ! -e "$real/build-i386-root" ] || bad "$kind: the root stayed"
done

# A mount that cannot be undone: the run fails naming it, and removes nothing.
for kind in plain link space "link and space"; do
    new_tree "$kind"
    killed_run
    in_tree 'umount() { return 32; }; remove_root' >"$tmp/out" 2>&1
    [ $? != 0 ] || bad "$kind: removing the root succeeded with a mount left in it"
    names_a_mount "$tmp/out" || bad "$kind: no line names what is mounted: $(cat "$tmp/out")"
    tree_whole || bad "$kind: the tree's files went"
    [ -f "$real/build-i386-root/etc/marker" ] || bad "$kind: the root's files went"
done

# Another tree's mounts whose paths hold this root's path are left alone.
new_tree plain
others=("$tmp/other$real/build-i386-root/proc" "$real/build-i386-root2/proc")
for other in "${others[@]}"; do
    mkdir -p "$other" && mount -t tmpfs tmpfs "$other"
done
in_tree remove_root >"$tmp/out" 2>&1
[ $? = 0 ] || bad "removing the root beside others' mounts failed: $(cat "$tmp/out")"
for other in "${others[@]}"; do
    mountpoint -q "$other" || bad "another tree's $other was unmounted"
done

# At exit every step of the cleanup runs, whichever fails: the first one, or
# the unmounting (which the run's status and a line then tell).
for failing in stop_own_group umount; do
    new_tree plain
    in_tree 'clean_up_at_exit
        mount_into_root "$src" --bind "$src"
        touch "$binfmt/register" "$binfmt/status" "$binfmt/$entry"
        registered=1
        '"$failing"'() { return 1; }
        exit 0' >"$tmp/out" 2>&1
    status=$?
    [ "$(cat "$tmp/binfmt$trees"/test-i386-* 2>/dev/null)" = -1 ] ||
        bad "$failing failing: the emulator's entry was not removed"
    left=$(mounts_below "$real/build-i386-root")
    if [ "$failing" = umount ]; then
        [ "$status" != 0 ] || bad "umount failing: the run succeeded with $left left"
        names_a_mount "$tmp/out" || bad "umount failing: no line names what is mounted: $(cat "$tmp/out")"
    else
        [ -z "$left" ] || bad "$failing failing: still mounted: $left"
    fi
done

# A signal while binfmt_misc is being mounted: it is unmounted again.
new_tree plain
in_tree 'clean_up_at_exit
    mount() { command mount -t tmpfs tmpfs "$binfmt"; touch "$binfmt/register" "$binfmt/status"; kill -TERM $BASHPID; }
    mount_binfmt
    exit 0' >"$tmp/out" 2>&1
! mountpoint -q "$tmp/binfmt$trees" || bad "a TERM during the binfmt_misc mount left it mounted"

# SIGHUP during a long step in the root: the step, its children too, has
# ended before anything is unmounted.
new_tree plain
pidfile=$tmp/step.pid runfile=$tmp/run.pid umount_log=$tmp/umount.log
: >"$umount_log"
in_tree 'echo $BASHPID >"$runfile"
    in_root=()
    clean_up_at_exit
    mount_into_root "$src" --bind "$src"
    umount() { ! runs "$(cat "$pidfile")" || echo "$* while the step ran" >>"$umount_log"; command umount "$@"; }
    in_root bash -c "sleep 300 & echo \$! >$pidfile; wait"' >"$tmp/out" 2>&1 &
if wait_for '[ -s "$pidfile" ]'; then
    run=$(cat "$runfile")
    kill -HUP "$run"
    wait_for '! runs "$run"' || bad "the run goes on 60 s after SIGHUP"
    [ ! -s "$umount_log" ] || bad "unmounted under a running step: $(cat "$umount_log")"
    ! runs "$(cat "$pidfile")" || bad "the step's child outlived the run"
    [ -z "$(mounts_below "$real/build-i386-root")" ] || bad "still mounted after SIGHUP"
else
    bad "the long step did not start: $(cat "$tmp/out")"
fi
for p in "$pidfile" "$runfile"; do
    [ ! -s "$p" ] || kill -KILL "$(cat "$p")" 2>/dev/null
done
wait

# The mirror: I386_MIRROR, else the first of the apt sources, else a line
# that asks for I386_MIRROR.
# name | I386_MIRROR | a .sources file's URIs line | sources.list | expected
while IFS='|' read -r name given uris list expected; do
    apt=$tmp/apt-${name// /-}
    mkdir -p "$apt/sources.list.d"
    [ -z "$uris" ] || printf 'Types: deb\nURIs: %s\nSuites: bookworm\n' "$uris" >"$apt/sources.list.d/a.sources"
    [ -z "$list" ] || echo "$list" >"$apt/sources.list"
    got=$(in_tree 'apt_sources='"$apt"' I386_MIRROR='"$given"' chosen_mirror' 2>"$tmp/err")
    if [ -n "$expected" ]; then
        [ "$got" = "$expected" ] || bad "mirror, $name: got '$got', not '$expected'"
    elif [ -n "$got" ] || [ "$(wc -l <"$tmp/err")" != 1 ] || ! grep -q I386_MIRROR "$tmp/err"; then
        bad "mirror, $name: got '$got' and '$(cat "$tmp/err")', not one line asking for I386_MIRROR"
    fi
done <<'EOF'
given|http://given.example/debian|http://a.example/debian||http://given.example/debian
list only|||deb http://b.example/debian bookworm main|http://b.example/debian
deb822 over list||http://a.example/debian|deb http://b.example/debian bookworm main|http://a.example/debian
two URIs||http://a.example/debian http://c.example/debian||http://a.example/debian
list options|||deb [arch=amd64 signed-by=/k.gpg] http://b.example/debian bookworm main|http://b.example/debian
none|||||
EOF

[ "$failed" = 0 ] && echo "test-i386 cleanup checks passed"
exit $failed
