#!/usr/bin/env bash
# Checks the Debian package: what it holds (dpkg-deb -c), that it depends on the Qt libraries
# and carries the serial-port note. Given a build folder, it first makes the package there
# with cpack into a temporary folder.
# --install also installs it with apt-get, starts both programs and removes it again (root or
# sudo; it replaces an rqm47 package already installed).
# Usage: scripts/check_package.sh BUILD_DIR|PACKAGE.deb [--install]
set -euo pipefail

fail() {
    echo "check_package: $*" >&2
    exit 1
}
[ $# -ge 1 ] || fail "usage: $0 BUILD_DIR|PACKAGE.deb [--install]"
target=$1
install=${2:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -d "$target" ]; then
    cpack -G DEB --config "$target/CPackConfig.cmake" -B "$work" >/dev/null
    package=$(echo "$work"/rqm47_*.deb)
else
    package=$target
fi
[ -f "$package" ] || fail "no package: $package"

contents=$(dpkg-deb -c "$package" | awk '{print $NF}')
for file in ./usr/bin/rqm47 ./usr/bin/rqm47-cli ./usr/share/rqm47/help/html/general.htm \
    ./usr/share/applications/rqm47.desktop ./usr/share/icons/hicolor/scalable/apps/rqm47.svg \
    ./usr/share/mime/packages/rqm47.xml; do
    grep -qxF "$file" <<<"$contents" || fail "$(basename "$package") lacks $file"
done
depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6core6 libqt6widgets6 libqt6serialport6 libqt6printsupport6; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
dpkg-deb --ctrl-tarfile "$package" | tar -xO ./postinst | grep -q dialout ||
    fail "postinst does not mention the dialout group"

if [ "$install" = --install ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq)
    "${apt[@]}" install "$(realpath "$package")" >/dev/null
    status=0
    /usr/bin/rqm47-cli --help >/dev/null || status=$?
    # The window stays up until stopped: a timeout is a start that worked.
    QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/rqm47 >/dev/null 2>&1 || [ $? -eq 124 ] || status=1
    "${apt[@]}" remove rqm47 >/dev/null
    [ "$status" -eq 0 ] || fail "the installed programs did not start"
fi
echo "check_package: $(basename "$package") is complete"
