#!/usr/bin/env bash
# Builds the game with its embedded stand-in data and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quenbo
exec build/quenbo "$@"
