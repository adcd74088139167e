# Times the stages of ./test and prints them as a table when it ends, however it ends, so that
# whoever makes it slower sees where. Stages run one after another; builds may run one after
# another in a lane of their own, behind the foreground's suites (start_lane), and a stage that
# needs one of them waits for it (await). Sourced by ./test.

stage_dir=$(mktemp -d)
stage_started=$SECONDS
lane_pid=
lane_log=

# stage NAME COMMAND...: runs the command as the stage NAME and notes its seconds.
stage() {
    local name=$1 start=$SECONDS
    shift
    echo "$name" >"$stage_dir/running.$BASHPID"
    "$@"
    rm "$stage_dir/running.$BASHPID"
    echo "$name|$((SECONDS - start)) s" >>"$stage_dir/rows"
}

# skip_stage NAME WHY: a stage this machine cannot run, said at once and in the table.
skip_stage() {
    echo "Skipped: $1, as $2." >&2
    echo "$1|skipped: $2" >>"$stage_dir/rows"
}

# start_lane LOG COMMAND...: runs the command, whose stages run one after another, behind the
# foreground and at a lower priority, so that it takes what the suites leave of the processors;
# its output goes to LOG. Job control gives it a process group of its own, to stop it whole.
start_lane() {
    lane_log=$1
    shift
    set -m
    ("$@") </dev/null >"$lane_log" 2>&1 &
    lane_pid=$!
    set +m
    renice -n 10 -g "$lane_pid" >/dev/null
}

# await NAME: waits for the lane's stage NAME; fails, showing the end of the lane's output, where
# the lane ended without it.
await() {
    until grep -q "^$1|" "$stage_dir/rows" 2>/dev/null; do
        if ! kill -0 "$lane_pid" 2>/dev/null; then
            grep -q "^$1|" "$stage_dir/rows" 2>/dev/null && return 0
            tail -n 60 "$lane_log" >&2
            echo "The builds behind the suites ended before $1; their output is in $lane_log." >&2
            return 1
        fi
        sleep 1
    done
}

print_stages() {
    # Whatever fails here must not cut the table short.
    set +e
    [ -n "$lane_pid" ] && kill -- "-$lane_pid" 2>/dev/null
    local row running
    {
        echo
        echo "Stages of ./test (the lane's builds overlap the suites):"
        [ -f "$stage_dir/rows" ] && while IFS= read -r row; do
            printf '  %-36s %s\n' "${row%%|*}" "${row#*|}"
        done <"$stage_dir/rows"
        for running in "$stage_dir"/running.*; do
            [ -f "$running" ] && printf '  %-36s %s\n' "$(cat "$running")" "did not finish"
        done
        printf '  %-36s %s\n' "all" "$((SECONDS - stage_started)) s"
    } >&2
    rm -rf "$stage_dir"
}
trap print_stages EXIT
