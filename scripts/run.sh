#!/usr/bin/env bash
# Installs the build dependencies, builds the editor and starts it with the example library.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target peakwright peakwright-cli
# The build places the example library two folders above the program, where the editor looks for it.
exec build/programs/bin/peakwright "$@"
