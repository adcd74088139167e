#!/usr/bin/env bash
# Sources the bash completion of mervaro-cli in a non-interactive shell, after
# bash-completion's functions as bash-completion loads it, and asks it what it offers after
# a few beginnings of a command line. Exits non-zero at any answer that is not the one
# expected.
set -u
completion=$1
# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion
# shellcheck source=/dev/null
source "$completion"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
mkdir parts received
touch parts/Section1.mvr parts/Section2.mvr parts/Section.sha256 parts/notes.txt source.bin

# The words offered for a line whose cursor is at its end, one a line, sorted. The line is
# cut into words as readline cuts it, "=" being a word of its own.
offered() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"${COMP_LINE//=/ = }"
    [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _mervaro_cli mervaro-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    [ ${#COMPREPLY[@]} -gt 0 ] && printf '%s\n' "${COMPREPLY[@]}" | sort
}

failures=0
expect() {
    local line=$1 want=$2 got
    got=$(offered "$line")
    if [ "$got" != "$want" ]; then
        printf "'%s' offers:\n%s\ninstead of:\n%s\n\n" "$line" "$got" "$want"
        failures=$((failures + 1))
    fi
}

expect 'mervaro-cli ' $'check\njoin\nrepair\nsplit'
expect 'mervaro-cli j' 'join'
expect 'mervaro-cli -q s' 'split'
expect 'mervaro-cli --v' '--version'
expect 'mervaro-cli split --c' '--checksums'
expect 'mervaro-cli split --n' '--number='
expect 'mervaro-cli split --r' '--recovery='
expect 'mervaro-cli split --recovery 2 source.bin parts/ c' 'cd'
expect 'mervaro-cli rep' 'repair'
expect 'mervaro-cli repair parts/' $'parts/Section1.mvr\nparts/Section2.mvr'
expect 'mervaro-cli split -n ' ''
expect 'mervaro-cli split so' 'source.bin'
expect 'mervaro-cli split source.bin p' 'parts'
expect 'mervaro-cli split source.bin parts/ ' $'bd\ncd\ndvd\nemail\nfat32'
expect 'mervaro-cli split -n 3 source.bin parts/ d' 'dvd'
expect 'mervaro-cli split --checksums source.bin parts/ f' 'fat32'
expect 'mervaro-cli split source.bin parts/ 64 ' ''
expect 'mervaro-cli join --a' '--as-listed'
expect 'mervaro-cli join --p' $'--parts=\n--progress'
expect 'mervaro-cli join out.bin --parts parts/' $'parts/Section1.mvr\nparts/Section2.mvr'
expect 'mervaro-cli join out.bin --parts r' 'received'
expect 'mervaro-cli join out.bin --parts=parts/' $'parts/Section1.mvr\nparts/Section2.mvr'
expect 'mervaro-cli split --number=' ''
expect 'mervaro-cli split --number=4 source.bin parts/ ' $'bd\ncd\ndvd\nemail\nfat32'
expect 'mervaro-cli join out.bin parts/S' $'parts/Section.sha256\nparts/Section1.mvr\nparts/Section2.mvr'
expect 'mervaro-cli check parts/' $'parts/Section1.mvr\nparts/Section2.mvr'
expect 'mervaro-cli check ' $'parts\nreceived'
expect 'mervaro-cli check parts/ ' ''
expect 'mervaro-cli check --c' ''

exit $((failures > 0))
