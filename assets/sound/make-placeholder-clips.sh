#!/usr/bin/env bash
# Makes the placeholder clips of the "SoundPool" asset: the ball caller's voices spoken by
# espeak-ng, short tones for the effects and two little looping tunes for the music.
# Usage: make-placeholder-clips.sh OUTPUT_DIR
# Each clip is written once; a clip that exists is kept, so rebuilds cost nothing.
set -euo pipefail
out="$1"
mkdir -p "$out/bgm" "$out/se" "$out/voice"

rate=22050
make() { # make FILE MAKER ARGS...: MAKER writes FILE's content to its first argument
  local file="$1" maker="$2"; shift 2
  [ -s "$file" ] && return 0
  "$maker" "$file.tmp.wav" "$@"
  mv "$file.tmp.wav" "$file"
}
speak() { # speak OUT TEXT
  espeak-ng -v en-us -s 150 -w "$1.raw.wav" "$2"
  sox "$1.raw.wav" -r "$rate" -c 1 -b 16 "$1"
  rm -f "$1.raw.wav"
}
tone() { # tone OUT SECONDS SYNTH-ARGS...
  local file="$1" seconds="$2"; shift 2
  sox -n -r "$rate" -c 1 -b 16 "$file" synth "$seconds" "$@" fade q 0.005 "$seconds" 0.03 vol 0.5
}

for n in $(seq 1 75); do
  make "$out/voice/$n.wav" speak "$n"
done
make "$out/voice/ready.wav" speak "Ready"
make "$out/voice/go.wav" speak "Go!"
make "$out/voice/finish.wav" speak "Finish!"

# One distinct tone per effect, so a listener can tell them apart.
effects=(se_arrow se_bingo se_bingomiss se_box_drop se_box_open se_button_neg se_button_pos
  se_charge_completed se_charge_level se_collect_bingocoin se_collect_item se_collection_move
  se_collection_unlock se_daub se_dialog se_get_collection se_item se_level_up se_new_stage
  se_next_step se_push_ball se_result_icon se_result_number se_stage_complete se_total_rewards
  bingo hole)
i=0
for name in "${effects[@]}"; do
  freq=$((440 + i * 40))
  make "$out/se/$name.wav" tone 0.15 sine "$freq" sine "$((freq * 3 / 2))"
  i=$((i + 1))
done

tune() { # tune OUT NOTE...: a looping tune of quarter notes
  local file="$1"; shift
  local parts=() k=0
  for note in "$@"; do
    sox -n -r "$rate" -c 1 -b 16 "$file.$k.wav" synth 0.25 triangle "$note" fade q 0.01 0.25 0.05 vol 0.3
    parts+=("$file.$k.wav"); k=$((k + 1))
  done
  sox "${parts[@]}" "$file"
  rm -f "${parts[@]}"
}
make "$out/bgm/bgm_1.wav" tune C4 E4 G4 E4 F4 A4 C5 A4 G4 E4 C4 E4 D4 F4 G4 B3
make "$out/bgm/bgm_2.wav" tune A3 C4 E4 A4 G4 E4 C4 E4 F4 A4 C5 A4 E4 G#4 B4 E4
