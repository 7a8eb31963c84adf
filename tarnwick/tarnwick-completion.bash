# Bash completion of tarnwick: its subcommands, each subcommand's options, and course
# names, which are the records files (*.REC in any letter case) of the directory typed so
# far, without their extension, and the directories below it.
# Installed as share/bash-completion/completions/tarnwick.

_tarnwick_courses() {
    local current=$1 directory="" entry name
    if [[ $current == */* ]]; then
        directory=${current%/*}/
    fi
    local IFS=$'\n'
    for entry in $(compgen -d -- "$current"); do
        COMPREPLY+=("$entry/")
    done
    for entry in "${directory:-./}"*; do
        [[ -f $entry && ${entry,,} == *.rec ]] || continue
        name=${entry%.*}
        [[ -z $directory ]] && name=${name#./}
        [[ ${name,,} == "${current,,}"* ]] && COMPREPLY+=("$name")
    done
    # A directory is completed with its slash, and the name goes on after it.
    [[ ${COMPREPLY[*]} == */* ]] && compopt -o nospace 2>/dev/null
    return 0
}

_tarnwick() {
    local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]}
    local subcommands="list check repair remove export chart"
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "$subcommands --help --version" -- "$current")
        return 0
    fi
    local subcommand=${COMP_WORDS[1]} options
    case $subcommand in
    list) options="--player --last --help" ;;
    check | repair) options="--help" ;;
    remove) options="--yes --help" ;;
    export) options="--format --output --help" ;;
    chart) options="--player --since --output --help" ;;
    *) return 0 ;;
    esac
    case $previous in
    --format)
        mapfile -t COMPREPLY < <(compgen -W "csv json sqlite" -- "$current")
        return 0
        ;;
    -o | --output)
        mapfile -t COMPREPLY < <(compgen -f -- "$current")
        return 0
        ;;
    --player | --last | -p | --since) return 0 ;;
    esac
    if [[ $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
        return 0
    fi
    # The course is the first word after the subcommand that is neither an option nor the
    # value of one; the words after it (round numbers) have no completion.
    local k word
    for ((k = 2; k < COMP_CWORD; ++k)); do
        word=${COMP_WORDS[k]}
        case $word in
        --player | --last | --format | -o | --output | -p | --since) ((++k)) ;;
        -*) ;;
        *) return 0 ;;
        esac
    done
    _tarnwick_courses "$current"
}

complete -F _tarnwick tarnwick
