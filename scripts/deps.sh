# Installs the Debian packages the build, the program and the tests need.
# Sourced by run.sh and test.sh.
NORDA_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n
    fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
    zlib1g-dev poppler-utils clang-format libfiu-dev fiu-utils libxlsxwriter-dev python3-openpyxl desktop-file-utils libcups2-dev cups cups-client cups-bsd printer-driver-cups-pdf
    qt6-l10n-tools qt6-tools-dev lintian appstream dpkg-dev man-db
    libreoffice-calc-nogui
    qt6-pdf-dev
)

norda_install_deps() {
    local missing=()
    for p in "${NORDA_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then sudo="sudo"; else
            echo "Missing packages (${missing[*]}); run as root or install them." >&2
            return 1
        fi
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

norda_build() {
    local launcher=()
    # A compiler cache, when there is one, serves rebuilds and other checkouts.
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
    cmake --build build --parallel
}
