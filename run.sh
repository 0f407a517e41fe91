#!/usr/bin/env bash
# Installs what is missing, builds, prepares a working folder with the default
# catalogue and a sample project, and starts the program there.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
norda_install_deps
norda_build

workdir="${NORDA_WORKDIR:-$PWD/run}"
mkdir -p "$workdir"
[ -f "$workdir/kenzai.zai" ] || cp data/kenzai.zai "$workdir/"
[ -f "$workdir/sample.nrd" ] || cp data/sample.nrd "$workdir/"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found. Start one first, for example:"
    echo "  apt-get install xvfb && Xvfb :99 & export DISPLAY=:99"
    echo "or run with QT_QPA_PLATFORM=offscreen."
    exit 1
fi
repo="$PWD"
cd "$workdir"
exec "$repo/build/src/norda"
