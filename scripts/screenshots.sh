#!/usr/bin/env bash
# Renders every screen with the sample project (offscreen) into docs/images/,
# for the user guide, with the fonts the package depends on (IPA). The job
# file the pictures show is saved in a folder a user could have
# (NORDA_GUIDE_FOLDER, by default ~/積算, made for the run and removed after it
# when it was not there). Run after a build: scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p docs/images
folder="${NORDA_GUIDE_FOLDER:-$HOME/積算}"
if [ -e "$folder/見本.nrd" ]; then
    echo "$folder/見本.nrd is there already: name another folder in NORDA_GUIDE_FOLDER" >&2
    exit 1
fi
if [ ! -d "$folder" ]; then
    mkdir -p "$folder"
    trap 'rm -rf "$folder"' EXIT
fi
QT_QPA_PLATFORM=offscreen NORDA_GUIDE_SHOTS="$PWD/docs/images" NORDA_GUIDE_FOLDER="$folder" \
    build/tests/app/test_screen_fit guideScreenshots >/dev/null
ls docs/images
