#!/usr/bin/env bash
# Checks the layering the folders promise: core files include no Qt Gui,
# Widgets or PrintSupport header and nothing from a ui/ folder or the shell;
# screens never include the navigator.
set -uo pipefail
cd "$(dirname "$0")/../src"
status=0
core=$(ls project/*.{h,cpp} takeoff/*.{h,cpp} partial/*.{h,cpp} catalogue/*.{h,cpp} \
          reports/tally.* reports/print_settings.* 2>/dev/null)
if hits=$(grep -nE '#include [<"](Q(Painter|Font|Color|Image|Pdf|Widget|Label|LineEdit|Printer|Application|Gui)|Qt(Gui|Widgets|PrintSupport)/)|#include "([a-z]+/)?ui/|#include "shell/' $core); then
    echo "core files that reach above the core:"; echo "$hits"; status=1
fi
if hits=$(grep -nE '#include "(shell/)?navigator.h"' */ui/*.{h,cpp} shell/*_screen.* shell/main_sheet.* 2>/dev/null); then
    echo "screens that include the navigator:"; echo "$hits"; status=1
fi
[ $status -eq 0 ] && echo "layers: core apart from the screens, screens apart from the navigator"
exit $status
