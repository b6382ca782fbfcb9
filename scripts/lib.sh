# Shared by the scripts: installs the Debian packages the build needs, only when missing.
TELKAVO_PACKAGES=(cmake ninja-build g++ clang clang-format libclang-rt-14-dev qt6-base-dev qt6-base-dev-tools
    qt6-serialport-dev libqt6svg6 libgl-dev libbenchmark-dev xvfb xauth gammu
    qt6-multimedia-dev qtkeychain-qt6-dev poppler-utils
    desktop-file-utils appstream shared-mime-info xdotool qt6-translations-l10n)

ensure_packages() {
    local missing=()
    for p in "${TELKAVO_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
