#!/usr/bin/env bash
# Start-up to the first painted window: the title screen against a bare Qt
# window with one Japanese label, under Xvfb, with hyperfine (-N: no shell),
# 50 runs each, three rounds. Usage: bench/startup.sh [build-dir]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
bench="$build/bench/norda_startup_bench"
for tool in hyperfine xvfb-run; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install hyperfine xvfb)" >&2; exit 2; }
done
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cp "$(dirname "$0")/../data/kenzai.zai" "$home/"
cd "$home"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
cat /proc/loadavg
for round in 1 2 3; do
    echo "== round $round"
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        hyperfine -N --warmup 5 --runs 50 --style basic \
        "$bench label" "$bench norda" 2>&1 | grep -E "Time|±|faster|label|norda" || true
done
cat /proc/loadavg
