# bash completion for mervaro-cli                                  -*- shell-script -*-

# The part sizes SIZE may name; the help gives their bytes.
_mervaro_cli_sizes='fat32 cd dvd bd email'

# What a set is named by, for --parts, check and repair: its folder, or one of its parts.
_mervaro_cli_sets() {
    _filedir -d
    local IFS=$'\n'
    COMPREPLY+=($(compgen -f -X '!*Section*.mvr' -- "$cur"))
}

_mervaro_cli() {
    local cur prev words cword split
    _init_completion -s || return

    # The command, and how many operands follow it before the word being completed; options
    # are left out, with the value of those that take the next word.
    local command='' operands=0 i word
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        case $word in
            --parts | --files0-from | --number | --recovery | -n | -[!-]*n) ((i++)) ;;
            -?*) ;;
            *)
                if [[ -z $command ]]; then
                    command=$word
                else
                    ((operands++))
                fi
                ;;
        esac
    done

    case $prev in
        --parts)
            _mervaro_cli_sets
            return
            ;;
        --files0-from)
            _filedir
            return
            ;;
        --number | --recovery | -n | -[!-]*n)
            return
            ;;
    esac
    $split && return

    local options='--help --version --quiet --progress --sync'
    case $command in
        split) options+=' --checksums --number= --recovery=' ;;
        join) options+=' --parts= --files0-from= --as-listed' ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    case $command in
        '')
            COMPREPLY=($(compgen -W 'split join check repair' -- "$cur"))
            ;;
        split)
            case $operands in
                0) _filedir ;;
                1) _filedir -d ;;
                2) COMPREPLY=($(compgen -W "$_mervaro_cli_sizes" -- "$cur")) ;;
            esac
            ;;
        join)
            _filedir
            ;;
        check | repair)
            ((operands == 0)) && _mervaro_cli_sets
            ;;
    esac
} &&
    complete -F _mervaro_cli mervaro-cli

# ex: filetype=sh
