#!/usr/bin/env bash
# Builds the whole program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-asan/) and runs every test there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
norda_install_deps
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNORDA_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel
# Leaks are not checked: the system libraries under Qt (fontconfig, ICU) keep
# caches to the end of the process.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure --timeout 900
