# Bash completion of tarnwick: its subcommands (and those that help takes), each
# subcommand's options, the values of an option that lists them, such as --format's (also
# as --format=), files for -o, and course names, which are the records files (*.REC in any
# letter case) of the directory typed so far, without their extension, and the directories
# below it. The subcommands, options and values come from the table that tarnwick makes of
# its subcommands (tarnwick --completion-table, completion_table.h), which the build puts
# where the source of this script has the line "# tarnwick --completion-table"; the script
# is installed as share/bash-completion/completions/tarnwick.
# tarnwick --completion-table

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

# The value of a subcommand's option, typed so far as $4 after the prefix $3: the words the
# option takes, files, or nothing.
_tarnwick_value() {
    local values
    values=$(_tarnwick_values "$1" "$2")
    if [[ $values == FILE ]]; then
        mapfile -t COMPREPLY < <(compgen -P "$3" -f -- "$4")
    elif [[ -n $values ]]; then
        mapfile -t COMPREPLY < <(compgen -P "$3" -W "$values" -- "$4")
    fi
    return 0
}

_tarnwick() {
    local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "$(_tarnwick_subcommands) $(_tarnwick_options '')" -- "$current")
        return 0
    fi
    local subcommand=${COMP_WORDS[1]} options valued
    options=$(_tarnwick_options "$subcommand")
    # Not a subcommand: nothing to offer.
    [[ -n $subcommand && -n $options ]] || return 0
    case $subcommand in
    chart)
        # The page charts at most eight players: no more -p once eight are named.
        local word named=0
        for word in "${COMP_WORDS[@]:2:COMP_CWORD-2}"; do
            [[ $word == -p || $word == -p?* || $word == --player || $word == --player=* ]] && ((named += 1))
        done
        if ((named >= 8)); then
            options=" $options "
            options=${options/ -p / }
            options=${options/ --player / }
        fi
        ;;
    esac
    valued=$(_tarnwick_valued "$subcommand")
    if [[ $subcommand == help && $current != -* ]]; then
        local subcommands
        subcommands=$(_tarnwick_subcommands)
        ((COMP_CWORD == 2)) && mapfile -t COMPREPLY < <(compgen -W "${subcommands% help}" -- "$current")
        return 0
    fi
    # --format=VALUE: one word when COMP_WORDBREAKS lacks "=", else "--format", "=" and the
    # value (the current word, or "=" itself before any of it is typed).
    local option=$previous
    if [[ $current == "=" ]]; then
        option=$previous current=""
    elif [[ $previous == "=" ]] && ((COMP_CWORD >= 3)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $current == --*=* ]]; then
        _tarnwick_value "$subcommand" "${current%%=*}" "${current%%=*}=" "${current#*=}"
        return 0
    fi
    if [[ " $valued " == *" $option "* ]]; then
        _tarnwick_value "$subcommand" "$option" "" "$current"
        return 0
    fi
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
