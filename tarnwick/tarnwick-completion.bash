# Bash completion of tarnwick: its subcommands (and those that help takes), each
# subcommand's options, the values of --format (also as --format=), and course names,
# which are the records files (*.REC in any letter case) of the directory typed so far,
# without their extension, and the directories below it; after the course, the file that
# merge and restore take, and the backup that restore --backup takes.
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

# The values of --format for a subcommand.
_tarnwick_formats() {
    case $1 in
    players) echo "text csv json" ;;
    export) echo "csv json sqlite" ;;
    esac
}

_tarnwick() {
    local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]}
    local subcommands="list check repair remove export chart players rename merge restore backups help"
    local rounds="-p --player --since --until --last"
    # The options that take a value, which is never the course.
    local valued="-p --player --since --until --last --format -o --output --backup"
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "$subcommands --help --version" -- "$current")
        return 0
    fi
    local subcommand=${COMP_WORDS[1]} options
    case $subcommand in
    list) options="$rounds --ids -q --quiet --help" ;;
    check | repair) options="-q --quiet --help" ;;
    remove) options="-y --yes -q --quiet --help" ;;
    export) options="--format $rounds -o --output -q --quiet --help" ;;
    chart) options="$rounds -o --output -q --quiet --help" ;;
    players) options="--format $rounds -q --quiet --help" ;;
    rename) options="--match --ids -y --yes -q --quiet --help" ;;
    merge) options="-n --dry-run -y --yes -q --quiet --help" ;;
    restore) options="--backup -o --output -y --yes -q --quiet --help" ;;
    backups) options="-q --quiet --help" ;;
    help)
        ((COMP_CWORD == 2)) && mapfile -t COMPREPLY < <(compgen -W "${subcommands% help}" -- "$current")
        return 0
        ;;
    *) return 0 ;;
    esac
    # --format=VALUE: one word when COMP_WORDBREAKS lacks "=", else "--format", "=" and the
    # value (the current word, or "=" itself before any of it is typed).
    local option=$previous
    if [[ $current == "=" ]]; then
        option=$previous current=""
    elif [[ $previous == "=" ]] && ((COMP_CWORD >= 3)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $current == --*=* ]]; then
        option=${current%%=*}
        current=${current#*=}
        case $option in
        --format) mapfile -t COMPREPLY < <(compgen -P "--format=" -W "$(_tarnwick_formats "$subcommand")" -- "$current") ;;
        --output) mapfile -t COMPREPLY < <(compgen -P "--output=" -f -- "$current") ;;
        esac
        return 0
    fi
    case $option in
    --format)
        mapfile -t COMPREPLY < <(compgen -W "$(_tarnwick_formats "$subcommand")" -- "$current")
        return 0
        ;;
    -o | --output | --backup)
        mapfile -t COMPREPLY < <(compgen -f -- "$current")
        return 0
        ;;
    -p | --player | --since | --until | --last) return 0 ;;
    esac
    if [[ $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
        return 0
    fi
    # The course is the first word after the subcommand that is neither an option nor the
    # value of one; after it, merge and restore take a file, and the other words (round
    # numbers and ids, names) have no completion.
    local k word
    for ((k = 2; k < COMP_CWORD; ++k)); do
        word=${COMP_WORDS[k]}
        if [[ " $valued " == *" $word "* ]]; then
            # The value follows, after an "=" of its own when the line has one.
            [[ ${COMP_WORDS[k + 1]} == "=" ]] && ((++k))
            ((++k))
        elif [[ $word == -* || $word == "=" ]]; then
            :
        else
            [[ $subcommand == merge || $subcommand == restore ]] &&
                mapfile -t COMPREPLY < <(compgen -f -- "$current")
            return 0
        fi
    done
    _tarnwick_courses "$current"
}

complete -F _tarnwick tarnwick
