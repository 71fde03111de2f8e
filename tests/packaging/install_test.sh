#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs from it: both
# programs, the user guide where the window looks for it, a valid menu entry, the icon, and a
# MIME rule that knows data files by their content.
# Usage: install_test.sh CMAKE BUILD_DIR TEST_DATA_DIR
set -euo pipefail
cmake=$1 build=$2 data=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "install test: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for program in rqm47 rqm47-cli; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done
for file in share/rqm47/help/html/general.htm share/applications/rqm47.desktop \
    share/icons/hicolor/scalable/apps/rqm47.svg share/mime/packages/rqm47.xml; do
    [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done
"$prefix/bin/rqm47-cli" --help >/dev/null || fail "the installed rqm47-cli does not run"

# The menu entry: valid (hints allowed), opening a file with the window.
desktop=$prefix/share/applications/rqm47.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
if grep -Ev ': hint: ' <<<"$report" | grep -q .; then
    fail "desktop-file-validate: $report"
fi
for line in 'Exec=rqm47 %f' 'Icon=rqm47' 'Categories=Utility;HamRadio;' \
    'MimeType=application/x-rqm47-data;'; do
    grep -qxF "$line" "$desktop" || fail "rqm47.desktop lacks '$line'"
done
icon=$prefix/share/icons/hicolor/scalable/apps/rqm47.svg
[ "$(file --brief --mime-type "$icon")" = image/svg+xml ] || fail "the icon is not an SVG image"

# The MIME rule, through the same database a desktop reads: files named without .dat.
export XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=/usr/share
update-mime-database "$prefix/share/mime" >/dev/null
samples=$prefix/samples
mkdir "$samples"
cp "$data/default.dat" "$samples/default"
cp "$data/full.dat" "$samples/full"
# A file that no encoding pass paid for (as a memory without a frequent byte gives): the plain
# layout and a zero pass count.
{
    printf 'RAVARA\377\377\377\377\377\377\377\377\377\377'
    head -c 4096 /dev/zero | tr '\0' U
    printf '\0'
} >"$samples/unencoded"
"$prefix/bin/rqm47-cli" dump "$samples/unencoded" >/dev/null ||
    fail "the unencoded sample does not load"
head -c 4096 /dev/zero >"$samples/zeros"
printf 'RAVARA is only text here\n' >"$samples/text"
content_type() {
    gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
for sample in default full unencoded; do
    got=$(content_type "$samples/$sample")
    [ "$got" = application/x-rqm47-data ] || fail "$sample is $got, not a data file"
done
for sample in zeros text; do
    got=$(content_type "$samples/$sample")
    [ "$got" != application/x-rqm47-data ] || fail "$sample is taken for a data file"
done
