#!/usr/bin/env bash
# Builds the fuzz targets of the settings document readers, the scene file loader and the
# script parser with clang and libFuzzer
# (AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer on) and runs them side by
# side, each for a bounded time. A crash, a leak or undefined behaviour fails the script.
#
#   bash fuzz/build_and_run.sh [seconds per target, default 60]
#
# Objects and the working corpora go to build/fuzz; the seeds in fuzz/corpus stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
out=build/fuzz
cxx="${CXX_FUZZ:-clang++-14}"
mkdir -p "$out/obj"

common=(-std=c++20 -g -O1 -fno-omit-frame-pointer -Isrc -I.
        -fsanitize=address,undefined -fno-sanitize-recover=undefined)

# Everything the loaders reach: the engine core, scene and settings files, the HTTP client,
# the ad layer and the script parser.
sources=(src/engine/core/*.cpp src/engine/math/*.cpp src/engine/reflect/*.cpp
         src/engine/scene/SettingsFile.cpp src/engine/scene/SceneFile.cpp
         src/engine/scene/SceneManager.cpp src/frontend/Script.cpp
         src/engine/platform/Files.cpp src/engine/platform/Http.cpp
         src/engine/platform/HttpSystem.cpp src/engine/platform/LocalClock.cpp
         src/game/ads/AdvertisementEvent.cpp src/game/ads/AdvertisementHandler.cpp
         src/game/ads/AdsDocumentReader.cpp src/game/ads/AdsXmlDocument.cpp
         src/engine/platform/Xml.cpp
         src/game/ads/ZUNTSettings.cpp src/game/ads/PersistanceStoragePath.cpp
         src/game/ads/AdsSettingsTypes.cpp)
libs=(-lfmt -lyaml-cpp -lpugixml -lcurl -lpthread)

objects=()
pids=()
for src in "${sources[@]}"; do
  obj="$out/obj/$(echo "$src" | tr '/' '_').o"
  objects+=("$obj")
  stale_header="$( [ -f "$obj" ] && find src -name '*.h' -newer "$obj" -print -quit || true )"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$stale_header" ]; then
    "$cxx" "${common[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj" &
    pids+=($!)
    # As many compilers at a time as the machine has cores.
    if [ "${#pids[@]}" -ge "$(nproc)" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  fi
done
for pid in "${pids[@]}"; do wait "$pid"; done

# Each target's dictionary of words for the mutations.
declare -A dicts=([ads_document]=settings.dict [brand_document]=settings.dict
                  [scene_file]=scene.dict [script]=script.dict)

# The targets run side by side, each for the given time, with its output kept in its own log
# and shown when all are done.
targets=(ads_document brand_document scene_file script)
links=()
for target in "${targets[@]}"; do
  "$cxx" "${common[@]}" -fsanitize=fuzzer "fuzz/${target}_fuzz.cpp" "${objects[@]}" "${libs[@]}" \
    -o "$out/${target}_fuzz" &
  links+=($!)
done
# A target that does not link (a source it needs missing from the list above) stops the run.
for pid in "${links[@]}"; do
  wait "$pid" || { echo "!! a fuzz target did not build" >&2; exit 1; }
done

declare -A runs=()
for target in "${targets[@]}"; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  echo "== fuzzing $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=16384 \
    -dict="fuzz/${dicts[$target]}" -artifact_prefix="$out/${target}-" -print_final_stats=1 \
    "$corpus" >"$out/${target}.log" 2>&1 &
  runs[$target]=$!
done

status=0
for target in "${targets[@]}"; do
  if wait "${runs[$target]}"; then
    echo "== $target: passed"
    grep -E '^Done|^stat::number_of_executed_units' "$out/${target}.log" || true
  else
    echo "!! $target failed; the input is in $out/${target}-*"
    cat "$out/${target}.log"
    status=1
  fi
done
exit "$status"
