#!/usr/bin/env bash
# Installs the build dependencies, builds the editor and starts it with the example library.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target peakwright peakwright-cli
# The editor opens the example library it finds two folders above the program.
example=build/Example/_TEST_IN_.L
if [ ! -d "$example" ] && build/programs/bin/peakwright-cli help 2>/dev/null | grep -q '^  synth'; then
  mkdir -p build/Example
  build/programs/bin/peakwright-cli synth "$example" --entries 500 --seed 1
fi
exec build/programs/bin/peakwright "$@"
