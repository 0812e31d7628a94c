# bash completion for typloom                                       -*- shell-script -*-
# The commands, their options and the options' words, as `typloom --help` lists them
# (tests/cli/manual.sh keeps the two in step); file names where a file goes, and the installed
# font families after --font. Needs nothing from the bash-completion package.

_typloom() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local command=${COMP_WORDS[1]} options word
    COMPREPLY=()

    if [ "$COMP_CWORD" -eq 1 ]; then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "--picture --table --wrap --bigtext --bigtext-file
                -h --help --version --" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        fi
        return 0
    fi

    case $command in
    --picture) options="--columns --rows --scaling --detail --invert --brightness --contrast --gamma" ;;
    --table) options="--columns --rules" ;;
    --wrap) options="--columns --justify" ;;
    --bigtext | --bigtext-file) options="--font --size --bold --italic --columns --justify --character" ;;
    --)
        # The file the editor opens, whatever its name.
        [ "$COMP_CWORD" -eq 2 ] && mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return 0
        ;;
    *) return 0 ;;
    esac

    # The command's operand: a file, except for the text of --bigtext.
    if [ "$COMP_CWORD" -eq 2 ]; then
        [ "$command" != --bigtext ] && mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return 0
    fi

    case $prev in
    --scaling)
        mapfile -t COMPREPLY < <(compgen -W "direct proportional free" -- "$cur")
        return 0
        ;;
    --detail)
        mapfile -t COMPREPLY < <(compgen -W "tone dither shapes" -- "$cur")
        return 0
        ;;
    --justify)
        if [ "$command" = --wrap ]; then
            mapfile -t COMPREPLY < <(compgen -W "left centre right full" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "left centre right" -- "$cur")
        fi
        return 0
        ;;
    --rules)
        # ACROSS or ACROSS,DOWN.
        local across=""
        [[ $cur == *,* ]] && across=${cur%%,*},
        mapfile -t COMPREPLY < <(compgen -P "$across" -W "none ends title all" -- "${cur#"$across"}")
        return 0
        ;;
    --font)
        # The families as fc-list names them, matched against what is typed so far.
        local want=${cur//\\/} family
        want=${want#[\"\']}
        while IFS= read -r family; do
            [[ $family == "$want"* ]] && COMPREPLY+=("$family")
        done < <(fc-list : family 2>/dev/null | tr ',' '\n' | sort -u)
        return 0
        ;;
    --columns | --rows | --size | --character | --brightness | --contrast | --gamma)
        return 0
        ;;
    esac

    # The options not given yet.
    local left=() given
    for word in $options --crlf; do
        for given in "${COMP_WORDS[@]:2:COMP_CWORD-2}"; do
            [ "$given" = "$word" ] && continue 2
        done
        left+=("$word")
    done
    mapfile -t COMPREPLY < <(compgen -W "${left[*]}" -- "$cur")
    return 0
}
complete -o filenames -F _typloom typloom
