#!/usr/bin/env bash
# Guards the installable package: cpack builds a .deb whose files are where a
# desktop expects them, whose desktop entry validates, and whose program starts
# from the package on a fresh account, copying the default catalogue for it.
# Usage: test_package.sh BUILD_DIR
set -euo pipefail
build="$1"
for tool in cpack dpkg-deb desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/pkg/*.deb)
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/norda usr/bin/norda-cli usr/share/norda/kenzai.zai usr/share/norda/sample.nrd \
         usr/share/applications/norda.desktop usr/share/icons/hicolor/scalable/apps/norda.svg \
         usr/share/mime/packages/norda.xml; do
    [ -e "$work/root/$f" ] || { echo "FAIL: the package has no $f"; exit 1; }
done
for dep in libqt6widgets6 fonts-ipafont-gothic fonts-ipafont-mincho; do
    dpkg-deb -f "$deb" Depends | grep -q "$dep" || { echo "FAIL: no dependency on $dep"; exit 1; }
done
desktop-file-validate "$work/root/usr/share/applications/norda.desktop"
grep -q 'glob pattern="\*.nrd"' "$work/root/usr/share/mime/packages/norda.xml"

# The installed program on an account that never ran it, in a folder without a
# catalogue: the title screen takes the default into the user's folder.
home="$work/home"
mkdir -p "$home" "$work/somewhere"
cd "$work/somewhere"
env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/norda" &
pid=$!
copied="$home/.local/share/norda/kenzai.zai"
for _ in $(seq 1 200); do [ -f "$copied" ] && break; sleep 0.1; done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
cmp "$copied" "$work/root/usr/share/norda/kenzai.zai" || { echo "FAIL: the catalogue was not copied"; exit 1; }

"$work/root/usr/bin/norda-cli" check "$work/root/usr/share/norda/sample.nrd" >/dev/null
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$'
