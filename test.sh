#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
norda_install_deps
norda_build
ctest --test-dir build --output-on-failure --timeout 600
