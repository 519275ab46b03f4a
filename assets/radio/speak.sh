#!/usr/bin/env bash
# speak.sh VOICE WORDS CLIP: one line over the radio, with hiss behind it and a click of static at its end.
set -euo pipefail

work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
sox() { command sox -R -V1 "$@"; }

flite -voice "$1" -t "$2" -o "$work/dry.wav"
sox "$work/dry.wav" -r 16000 "$work/voice.wav" norm -9 highpass 320 lowpass 3400 equalizer 1900 1q 5 \
    compand 0.004,0.08 -60,-60,-32,-16,0,-9 overdrive 6 norm -3 pad 0 0.2
sox "$work/voice.wav" "$work/hiss.wav" synth pinknoise bandpass 1700 0.6q gain -21
sox --combine mix "$work/voice.wav" "$work/hiss.wav" "$work/line.wav"
sox -r 16000 -c 1 -n "$work/static.wav" synth 0.09 whitenoise bandpass 2100 0.7q gain -21 fade t 0.005 0.09 0.04
sox "$work/line.wav" "$work/static.wav" -C 3 "$3" fade t 0.01 norm -3
