#!/usr/bin/env bash
# Guards the installable package: cpack builds a .deb whose files are where a
# desktop expects them, whose desktop entry and AppStream metadata validate,
# which lintian finds no error in, whose manual pages render, which holds the
# guide with its pictures, and whose program starts from the package on a fresh
# account, copying the default catalogue for it.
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
         usr/share/icons/hicolor/scalable/mimetypes/application-x-norda-job.svg \
         usr/share/mime/packages/norda.xml usr/share/doc/norda/copyright \
         usr/share/doc/norda/changelog.Debian.gz usr/share/doc/norda/使い方.md \
         usr/share/man/man1/norda.1.gz usr/share/man/man1/norda-cli.1.gz; do
    [ -e "$work/root/$f" ] || { echo "FAIL: the package has no $f"; exit 1; }
done
# Every picture the guide shows is in the package beside it.
doc="$work/root/usr/share/doc/norda"
pictures=$(grep -o '](images/[^)]*)' "$doc/使い方.md" | sed 's/^](//; s/)$//' | sort -u)
[ -n "$pictures" ] || { echo "FAIL: the guide shows no picture"; exit 1; }
for p in $pictures; do
    [ -s "$doc/$p" ] || { echo "FAIL: the guide's picture $p is not in the package"; exit 1; }
done
for dep in libqt6widgets6 libxlsxwriter fonts-ipafont-gothic fonts-ipafont-mincho; do
    dpkg-deb -f "$deb" Depends | grep -q "$dep" || { echo "FAIL: no dependency on $dep"; exit 1; }
done
dpkg-deb -f "$deb" Recommends | grep -q 'fcitx5-frontend-qt6 | ibus' ||
    { echo "FAIL: no input method recommended"; exit 1; }
case "$(dpkg-deb -f "$deb" Maintainer)" in
    *@localhost*|"") echo "FAIL: no real maintainer"; exit 1 ;;
esac
desktop-file-validate "$work/root/usr/share/applications/norda.desktop"
grep -q 'glob pattern="\*.nrd"' "$work/root/usr/share/mime/packages/norda.xml"
metainfo=$(ls "$work"/root/usr/share/metainfo/*.metainfo.xml)
grep -q '<mediatype>application/x-norda-job</mediatype>' "$metainfo"
grep -q '<screenshot' "$metainfo"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo"
else
    echo "SKIP: appstreamcli is not installed (package appstream)"
fi
if command -v man >/dev/null; then
    for page in norda norda-cli; do
        out=$(MANWIDTH=80 man -l "$work/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$out" ] || { echo "FAIL: man -l $page.1: $out"; exit 1; }
        MANWIDTH=80 man -l "$work/root/usr/share/man/man1/$page.1.gz" | grep -q "^NAME" ||
            { echo "FAIL: $page.1 does not render"; exit 1; }
    done
fi
# Debian's own check: no error; the warnings are listed.
if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
    cat "$work/lintian.txt"
    if grep -q '^E:' "$work/lintian.txt"; then
        echo "FAIL: lintian reports errors"
        exit 1
    fi
else
    echo "SKIP: lintian is not installed"
fi
# The version without a display, the same from both programs' packages.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/root/usr/bin/norda" --version)
upstream=$(dpkg-deb -f "$deb" Version)
[ "$version" = "norda ${upstream%-*}" ] || { echo "FAIL: norda --version said '$version'"; exit 1; }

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
