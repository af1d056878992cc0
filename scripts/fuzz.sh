#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan, and runs each for SECONDS
# (default 20) from its committed seed corpus. New inputs go to build-fuzz/corpus, findings to
# build-fuzz/findings; any crash, leak, hang over 1 s or allocation over 1 GB fails the run.
#   scripts/fuzz.sh 20              # CI
#   nice -n 19 scripts/fuzz.sh 3600  # an hour per target
#   scripts/fuzz.sh 600 msp          # some targets only
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
seconds=${1:-20}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(pbm_folder datams msp lock_text decimal cas settings clipboard)

install_missing_packages clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_BUILD_FUZZ=ON \
  -DPW_SANITIZE=address,undefined -DPW_WERROR=ON -DPW_BUILD_GUI=OFF -DPW_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/findings
status=0
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "== fuzz_$t for ${seconds}s"
  # The first corpus folder takes new inputs; the committed seeds are only read.
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "build-fuzz/fuzz/fuzz_$t" \
      -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/$t-" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
      >"build-fuzz/fuzz_$t.log" 2>&1; then
    status=1
    tail -40 "build-fuzz/fuzz_$t.log"
  fi
  grep -E '^stat::number_of_executed_units' "build-fuzz/fuzz_$t.log" | sed "s/^/fuzz_$t /" || true
done
exit $status
