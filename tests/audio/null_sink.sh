#!/usr/bin/env bash
# Starts or stops a private PulseAudio daemon whose only sink is a null sink
# named ci_sink, for the audio tests. Everything lives in the runtime folder
# given, so parallel runs and a desktop's own sound server never meet.
#
#   null_sink.sh start DIR   prints the server address (unix:DIR/pulse/native)
#   null_sink.sh stop DIR
#
# As root, pulseaudio refuses its per-user mode only with --system; a daemon
# started with -n (no default script) and explicit modules runs fine under a
# runtime folder of its own. Anonymous access spares the clients the cookie.
set -euo pipefail

action=${1:?start or stop}
dir=${2:?runtime folder}
export XDG_RUNTIME_DIR=$dir
export PULSE_RUNTIME_PATH=$dir/pulse
export PULSE_STATE_PATH=$dir/state
socket=$dir/pulse/native

case "$action" in
start)
  command -v pulseaudio >/dev/null || { echo "pulseaudio is not installed" >&2; exit 2; }
  mkdir -p "$dir/pulse" "$dir/state"
  chmod 700 "$dir" "$dir/pulse"
  pulseaudio -D -n --exit-idle-time=-1 --log-target=file:"$dir/pulse.log" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$socket" \
    --load="module-null-sink sink_name=ci_sink rate=48000" \
    --load="module-always-sink" 2>>"$dir/pulse.log" || true
  for _ in $(seq 1 50); do
    if PULSE_SERVER=unix:$socket pactl info >/dev/null 2>&1; then
      PULSE_SERVER=unix:$socket pactl set-default-sink ci_sink
      echo "unix:$socket"
      exit 0
    fi
    sleep 0.1
  done
  echo "pulseaudio did not start; its log:" >&2
  cat "$dir/pulse.log" >&2 || true
  exit 1
  ;;
stop)
  if [[ -f $dir/pulse/pid ]]; then
    pid=$(cat "$dir/pulse/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 30); do
      kill -0 "$pid" 2>/dev/null || exit 0
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  ;;
*)
  echo "unknown action $action" >&2
  exit 2
  ;;
esac
