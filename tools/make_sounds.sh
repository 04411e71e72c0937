#!/usr/bin/env bash
# Makes the game's short sounds in assets/sounds with sox (Debian package sox). The loops
# hold whole numbers of every cycle in them, so they repeat without a click. Noise uses
# sox's fixed random numbers (-R): running this again makes the same files.
#   bash tools/make_sounds.sh [OUTPUT_DIR]
set -euo pipefail
out="${1:-$(dirname "$0")/../assets/sounds}"
mkdir -p "$out"
command -v sox >/dev/null || { echo "make_sounds: sox is not installed (apt-get install sox)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
make() { sox -R -n -r 22050 -c 1 -b 16 "$@"; }

# Engine hum at idle and at full speed: the window fades between the two by speed.
make "$out/engine_low.wav" synth 1 square 40 synth 1 sine mix 80 tremolo 10 40 lowpass 500 vol 0.45
make "$out/engine_high.wav" synth 1 sawtooth 90 synth 1 square mix 180 tremolo 30 30 lowpass 1400 vol 0.35
# The crusher's drill, a loop.
make "$out/drill.wav" synth 1 sawtooth 150 synth 1 brownnoise mix tremolo 25 50 lowpass 2500 vol 0.5
# A control's click.
make "$out/click.wav" synth 0.04 square 1600 fade 0 0.04 0.035 vol 0.5
# A coin: two rising notes.
make "$tmp/coin1.wav" synth 0.08 sine 988 fade 0 0.08 0.01 vol 0.5
make "$tmp/coin2.wav" synth 0.3 sine 1319 fade 0 0.3 0.28 vol 0.5
sox "$tmp/coin1.wav" "$tmp/coin2.wav" "$out/coin.wav"
# A blast: a sharp crack that rumbles away. Its peak is kept 3 dB under full scale, so the
# click of the button that sets it off and a machine's hum fit under it without clipping.
make "$out/blast.wav" synth 1.4 brownnoise synth 1.4 whitenoise mix lowpass 900 fade 0.003 1.4 1.3 norm -3
# The main menu's welcome on a first start: three notes rising, a major chord held.
make "$tmp/welcome1.wav" synth 0.16 sine 523 fade 0 0.16 0.04 vol 0.4
make "$tmp/welcome2.wav" synth 0.16 sine 659 fade 0 0.16 0.04 vol 0.4
make "$tmp/welcome3.wav" synth 0.9 sine 784 synth 0.9 sine mix 523 fade 0 0.9 0.7 vol 0.4
sox "$tmp/welcome1.wav" "$tmp/welcome2.wav" "$tmp/welcome3.wav" "$out/welcome.wav"
echo "make_sounds: wrote $(ls "$out"/*.wav | wc -l) sounds to $out"
