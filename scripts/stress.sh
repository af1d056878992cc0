#!/usr/bin/env bash
# The long proofs of saving, beyond what the test suite runs: ROUNDS (default 1000) rounds of two
# processes locking and saving one folder (two identities, then one), and ROUNDS / 10 more timed kills of
# each save of a 10,000-entry library.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-1000}
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_WERROR=ON
cmake --build build --target model_tests
PW_STRESS_ROUNDS=$rounds build/tests/model_tests --gtest_filter='LibSaveConcurrency.*:AllSaves/LibSaveKill.*'
