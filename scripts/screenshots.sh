#!/usr/bin/env bash
# Renders every screen with the sample project (offscreen) into docs/images/,
# for the user guide. Run after a build: scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p docs/images
QT_QPA_PLATFORM=offscreen NORDA_GUIDE_SHOTS="$PWD/docs/images" \
    build/tests/app/test_screen_fit guideScreenshots >/dev/null
ls docs/images
