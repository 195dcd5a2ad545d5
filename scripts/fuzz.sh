#!/usr/bin/env bash
# Coverage-guided fuzzing of the decoders of outside input, with clang's
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh build                 build every fuzz target
#   scripts/fuzz.sh run TARGET [RUNS] [SECONDS]
#                                         fuzz one target (default 10 million
#                                         executions or one hour, whichever comes
#                                         first), then merge what it found into
#                                         the target's corpus in the repository
#                                         (FUZZ_JOBS=2: on two cores, libFuzzer's
#                                         fork mode)
#   scripts/fuzz.sh list                  the targets
#   scripts/fuzz.sh coverage              line coverage of the code under each
#                                         target reached by its corpus and
#                                         regression inputs (clang's source-based
#                                         coverage, in build/fuzz-coverage)
#
# Findings land in build/fuzz/findings/TARGET/; once fixed, copy the input to
# tests/fuzz/regressions/TARGET/ so the test suite replays it for ever.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
fuzzdir=$root/tests/fuzz
targets=(frame_reader interpreter ini_file reassembly format_record audio_decoder remote_name scenario_script)

build_all() {
  "$root/scripts/install-deps.sh"
  "$root/scripts/install-deps.sh" clang libclang-rt-14-dev
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
    -DVEMOR_FUZZ=ON -DVEMOR_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target "${targets[@]/#/fuzz_}" -j "${JOBS:-$(nproc)}"
}

run_one() {
  local target=$1 runs=${2:-10000000} seconds=${3:-3600}
  local program=$build/bin/fuzz_$target
  [[ -x $program ]] || build_all
  local work=$build/work/$target findings=$build/findings/$target
  mkdir -p "$work" "$findings" "$fuzzdir/corpus/$target"
  local dict=()
  [[ -f $fuzzdir/dictionaries/$target.dict ]] && dict=(-dict="$fuzzdir/dictionaries/$target.dict")
  local extra=()
  # The panel lives on from one input to the next and keeps what it was told,
  # which libFuzzer would take for a leak after every input and check at great
  # cost; leaks are checked at exit by the corpus replay under the test suite.
  [[ $target == interpreter ]] && extra+=(-detect_leaks=0)
  [[ -n ${FUZZ_JOBS:-} ]] && extra+=(-fork="$FUZZ_JOBS")
  export QT_QPA_PLATFORM=offscreen
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$fuzzdir/../lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # The working corpus lives in the build tree; the repository keeps only the
  # merged, minimised set.
  local status=0
  "$program" "${dict[@]}" "${extra[@]}" -runs="$runs" -max_total_time="$seconds" -max_len=4096 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "$fuzzdir/corpus/$target" >"$build/$target.log" 2>&1 || status=$?
  grep -E 'INFO: Loaded 1 modules|DONE|stat::|ERROR|SUMMARY|property failed|INFO: fuzzed for|INFO: exiting' "$build/$target.log" | tail -20 || true
  grep -E '^#[0-9]+: cov' "$build/$target.log" | tail -1 || true
  if ((status != 0)); then
    echo "fuzz_$target stopped on a finding (see $build/$target.log and $findings/)"
    return "$status"
  fi
  local merged=$build/merged/$target
  rm -rf "$merged" && mkdir -p "$merged"
  "$program" -merge=1 -max_len=4096 "$merged" "$fuzzdir/corpus/$target" "$work" >/dev/null 2>&1
  rm -rf "$fuzzdir/corpus/$target" && mv "$merged" "$fuzzdir/corpus/$target"
  echo "corpus/$target: $(ls "$fuzzdir/corpus/$target" | wc -l) inputs"
}

# The code each target is there to exercise.
sources_of() {
  case $1 in
    frame_reader) echo link/frame_reader.cpp link/frame_crc.cpp ;;
    interpreter) echo telemetry/message_interpreter.cpp telemetry/message_table.cpp telemetry/fields.cpp \
      telemetry/repeater_messages.cpp telemetry/atv_messages.cpp telemetry/station_messages.cpp \
      telemetry/message_and_version_messages.cpp telemetry/widget_writes.cpp ;;
    ini_file) echo app/ini_file.cpp ;;
    reassembly) echo audio/reassembly.cpp audio/packet.cpp audio/packet_checksum.cpp ;;
    format_record) echo audio/wave_pipe_format.cpp ;;
    audio_decoder) echo audio/audio_decoder.cpp audio/decoder_table.cpp audio/compressed_format.cpp audio/chunk_size.cpp ;;
    remote_name) echo transfer/remote_name.cpp ;;
    scenario_script) echo tools/site_simulator/scenario_script.cpp ;;
  esac
}

coverage() {
  "$root/scripts/install-deps.sh"
  "$root/scripts/install-deps.sh" clang llvm-14
  local cov=$root/build/fuzz-coverage
  cmake -S "$root" -B "$cov" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
    -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate -DVEMOR_BUILD_TESTS=ON >/dev/null
  cmake --build "$cov" --target "${targets[@]/#/replay_}" -j "${JOBS:-$(nproc)}"
  mkdir -p "$cov/profiles"
  export QT_QPA_PLATFORM=offscreen
  local target
  for target in "${targets[@]}"; do
    local inputs=("$fuzzdir/corpus/$target")
    [[ -d $fuzzdir/regressions/$target ]] && inputs+=("$fuzzdir/regressions/$target")
    rm -f "$cov/profiles/$target".*
    LLVM_PROFILE_FILE="$cov/profiles/$target.profraw" "$cov/bin/replay_$target" "${inputs[@]}" >/dev/null 2>&1
    llvm-profdata-14 merge -sparse -o "$cov/profiles/$target.profdata" "$cov/profiles/$target.profraw"
    echo "== $target"
    # The build records paths relative to itself (ccache's base_dir), so the
    # files are picked from the whole report by their ending.
    llvm-cov-14 report "$cov/bin/replay_$target" -instr-profile="$cov/profiles/$target.profdata" >"$cov/profiles/$target.txt"
    local f
    for f in $(sources_of "$target"); do
      awk -v file="$f" 'index($1, file) && substr($1, length($1) - length(file) + 1) == file {
        printf "%-44s lines %4d/%-4d covered (%s), branches %3d/%-3d (%s)\n", file, $8 - $9, $8, $10, $11 - $12, $11, $13 }' \
        "$cov/profiles/$target.txt"
    done
  done
}

main() {
  case ${1:-} in
    build) build_all ;;
    run) shift; run_one "$@" ;;
    list) printf '%s\n' "${targets[@]}" ;;
    coverage) coverage ;;
    *) sed -n '2,15p' "$0"; return 2 ;;
  esac
}

# On one line, so that editing this file during an hour-long run cannot
# change what the running shell reads next.
main "$@"; exit $?
