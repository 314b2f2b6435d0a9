#!/usr/bin/env bash
# Builds and runs every test: the plain build, the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
savedir_made=""
if [ -z "${QUENBO_SAVEDIR:-}" ]; then
  QUENBO_SAVEDIR="$(mktemp -d)"
  savedir_made="$QUENBO_SAVEDIR"
fi
export QUENBO_SAVEDIR
trap '[ -n "$savedir_made" ] && rm -rf "$savedir_made"' EXIT
jobs="$(nproc)"

echo "== plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENBO_SANITIZE=ON -DQUENBO_BENCH=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="print_stacktrace=1" \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600

echo "== thread sanitizer build of the audio device test"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENBO_TSAN=ON -DQUENBO_BENCH=OFF >/dev/null
cmake --build build-tsan --target test_shell_sdl
TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/test_shell_sdl --gtest_filter='AudioDevice.*'

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENBO_FUZZ=ON -DQUENBO_TESTS=OFF -DQUENBO_GAME=OFF -DQUENBO_BENCH=OFF \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build build-fuzz
for fuzzer in build-fuzz/fuzz/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name="$(basename "$fuzzer")"
  corpus="fuzz/corpus/$name"
  work="$(mktemp -d)"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "-- $name"
  # Any sanitizer report ends the run with a failure; then the whole output is shown.
  if ! "$fuzzer" -max_total_time="${QUENBO_FUZZ_SECONDS:-10}" -print_final_stats=0 "$work" \
      >"$work.log" 2>&1; then
    cat "$work.log"
    rm -rf "$work" "$work.log"
    echo "== fuzz target $name failed"
    exit 1
  fi
  grep -E '^#[0-9]+' "$work.log" | tail -n 1
  rm -rf "$work" "$work.log"
done
echo "== all tests passed"
