#!/usr/bin/env bash
# Checks the layering the folders promise:
# - core files include no Qt Gui, Widgets or PrintSupport header and nothing
#   from a ui/ folder, the widget toolkit or the program;
# - no folder includes one that (directly or through others) includes it back;
# - only app/ includes the screens' wiring (navigator, program).
# Usage: check_layers.sh [SRC_DIR]
set -uo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src" || exit 2
status=0
core=$(ls project/*.{h,cpp} takeoff/*.{h,cpp} partial/*.{h,cpp} catalogue/*.{h,cpp} \
          document/*.{h,cpp} estimate/{money,price_list,estimate,price_table_model}.* drawing/*.{h,cpp} \
          reports/tally.* reports/print_settings.* 2>/dev/null)
if hits=$(grep -nE '#include [<"](Q(Painter|Font|Color|Image|Pdf|Widget|Label|LineEdit|Printer|Application|Gui)|Qt(Gui|Widgets|PrintSupport)/)|#include "([a-z]+/)?ui/|#include "(widgets|app)/' $core); then
    echo "core files that reach above the core:"; echo "$hits"; status=1
fi
if hits=$(grep -nE '#include "app/' */ui/*.{h,cpp} widgets/*.{h,cpp} 2>/dev/null); then
    echo "screens or toolkit that include the program:"; echo "$hits"; status=1
fi
# Folder graph: an edge A -> B for each include of B's header from a file of A
# (a ui/ folder is a node of its own). Any cycle fails.
edges=$(grep -rnoE '^#include "[a-z_]+/([a-z_]+/)?[a-z_0-9]+\.(h|inc)"' --include='*.h' --include='*.cpp' . |
    sed -E 's#^\./##; s#^(([a-z_]+)(/ui)?)/[^:]*:[0-9]+:\#include "(([a-z_]+)(/ui)?)/.*#\1 \4#' |
    awk '$1 != $2' | sort -u)
if ! cycle=$(printf '%s\n' "$edges" | python3 -c '
import sys
g = {}
for line in sys.stdin:
    parts = line.split()
    if len(parts) == 2:
        g.setdefault(parts[0], set()).add(parts[1])
state, stack = {}, []
def visit(n):
    state[n] = 1; stack.append(n)
    for m in sorted(g.get(n, ())):
        if state.get(m) == 1:
            print(" -> ".join(stack[stack.index(m):] + [m])); sys.exit(1)
        if m not in state:
            visit(m)
    state[n] = 2; stack.pop()
for n in sorted(g):
    if n not in state:
        visit(n)
'); then
    echo "folders that include each other: $cycle"; status=1
fi
[ $status -eq 0 ] && echo "layers: core apart from the screens, no folder cycle"
exit $status
