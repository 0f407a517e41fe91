#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for the given
# number of seconds (default 600), starting from the seeds in tests/data/fuzz.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
NORDA_PACKAGES+=(clang libclang-rt-14-dev)
norda_install_deps
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_item_reader fuzz_job_file fuzz_catalogue fuzz_export)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DNORDA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --parallel

declare -A seeds=([fuzz_item_reader]=items [fuzz_job_file]=job [fuzz_catalogue]=catalogue
    [fuzz_export]=export)
for t in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$t"
    mkdir -p "$corpus" "build-fuzz/findings/$t"
    echo "== $t for ${seconds}s"
    "build-fuzz/fuzz/$t" "$corpus" "tests/data/fuzz/${seeds[$t]}" \
        -max_total_time="$seconds" -max_len=200000 -timeout=20 -rss_limit_mb=4096 \
        -artifact_prefix="build-fuzz/findings/$t/" -print_final_stats=1 2>&1 |
        grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|==|SUMMARY|Done)|violated" || true
done
