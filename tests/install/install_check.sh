#!/usr/bin/env bash
# install_check.sh files|validate|starts BUILD_DIR EXPECTED_LIST
# Installs the build into a temporary DESTDIR (prefix /usr) and checks one thing of it.
set -euo pipefail
check=$1 build=$2 expected=$3
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
# cmake --install takes the destination from DESTDIR in its environment.
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
cd "$dest"
case "$check" in
files)
    # Exactly the expected files, nothing missing, nothing more (the simulated phone only on request).
    diff -u "$expected" <(find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
    ;;
validate)
    desktop-file-validate usr/share/applications/cz.telkavo.Telkavo.desktop
    appstreamcli validate --no-net usr/share/metainfo/cz.telkavo.Telkavo.metainfo.xml
    # The MIME file must be well-formed for update-mime-database, and every list file type
    # it declares must be one the desktop entry opens.
    mkdir -p mimecheck/packages
    cp usr/share/mime/packages/cz.telkavo.Telkavo.xml mimecheck/packages/
    update-mime-database "$PWD/mimecheck"
    for t in phonebook sms calls alarms; do
        test -f "mimecheck/application/x-telkavo-$t.xml" || { echo "MIME type x-telkavo-$t missing"; exit 1; }
        grep -q "application/x-telkavo-$t;" usr/share/applications/cz.telkavo.Telkavo.desktop \
            || { echo "desktop entry does not open x-telkavo-$t"; exit 1; }
    done
    ;;
starts)
    # The installed program, from its installed path, shows its main window on an X server.
    export HOME="$dest/home" XDG_CONFIG_HOME="$dest/home/config" XDG_RUNTIME_DIR="$dest/run"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
        "$1" /nosplash >"$2/app.log" 2>&1 & app=$!
        for i in $(seq 150); do
            if xdotool search --onlyvisible --name "^Telkavo  [0-9]" >/dev/null 2>&1; then
                kill $app; wait $app 2>/dev/null; exit 0
            fi
            kill -0 $app 2>/dev/null || { echo "telkavo ended early"; cat "$2/app.log"; exit 1; }
            sleep 0.1
        done
        echo "no main window within 15 s"; cat "$2/app.log"; kill $app; exit 1' _ "$dest/usr/bin/telkavo" "$dest"
    ;;
*)
    echo "unknown check $check"; exit 2 ;;
esac
