#!/usr/bin/env bash
# mix.sh RECIPE CLIP: bakes one sound. Each line of a recipe is a word followed by sox effects:
#   layer EFFECTS   one layer, made from silence
#   mix EFFECTS     applied to the sum of the layers
#   loop SECONDS    the clip is to loop: so much of its beginning is cut off and blended into its end
set -euo pipefail -o noglob

work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
sox() { command sox -R -V1 "$@"; }

layers=() effects= overlap=
while read -r word rest; do
    case $word in
        layer) layers+=("$work/${#layers[@]}.wav") && sox -r 44100 -c 1 -n -e float "${layers[-1]}" $rest ;;
        mix) effects=$rest ;;
        loop) overlap=$rest ;;
        '' | '#'*) ;;
        *) echo "$1: unknown word '$word'" >&2 && exit 1 ;;
    esac
done <"$1"

sox --combine mix "${layers[@]}" "$work/sum.wav" norm -6 $effects
if [ -n "$overlap" ]; then
    sox "$work/sum.wav" "$work/body.wav" trim "$overlap" fade t 0 -0 "$overlap" reverse
    sox "$work/sum.wav" "$work/head.wav" trim 0 "$overlap" fade t "$overlap" reverse
    sox --combine mix "$work/body.wav" "$work/head.wav" "$work/sum.wav" reverse
fi
sox "$work/sum.wav" -C 5 "$2" norm -3
