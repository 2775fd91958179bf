#!/usr/bin/env bash
# The Debian package as a user meets it: built with cpack from the build tree, unpacked with
# dpkg -x into a temporary root whose program folders nobody may write to, and its rk5100-cli run
# with a home and config folder of its own. The settings file must be made in the config folder,
# never beside the programs, and a second run must read what the first left there.
# The package's file times are SOURCE_DATE_EPOCH's, so that two builds of one commit match. A
# hardened build (--hardened) must give programs that hardening-check finds nothing missing in
# and that name neither the build nor the source folder.
#   package_test.sh BUILD_DIR [--hardened]
set -euo pipefail
build=$1
hardened=0
[ "${2:-}" = "--hardened" ] && hardened=1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is missing: skipped"; exit 77; }

tmp=$(mktemp -d)
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

epoch=1700000000
(cd "$build" && SOURCE_DATE_EPOCH=$epoch cpack -G DEB -B "$tmp/pkg" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >"$tmp/cpack.log" 2>&1) \
  || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp"/pkg/rk5100_*_*.deb) || fail "no rk5100_<version>_<arch>.deb made"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6' || fail "no library dependencies found from the binaries"
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "Qt's translations are not a dependency"
# Paragraphs of the long description are separated by " ." lines; a ";" means a CMake list leaked.
description=$(dpkg-deb -f "$deb" Description)
grep -qx ' \.' <<<"$description" && ! grep -q ';' <<<"$description" \
  || fail "malformed Description:"$'\n'"$description"
stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
other_times=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | grep -vF " $stamp " || true)
[ -z "$other_times" ] || fail "file times other than SOURCE_DATE_EPOCH's:"$'\n'"$other_times"

root=$tmp/root
dpkg -x "$deb" "$root"
for f in usr/bin/rk5100 usr/bin/rk5100-cli usr/bin/rk5100-sim \
         usr/share/rk5100/Chinese.Ini usr/share/rk5100/English.Ini usr/share/rk5100/SysInfo.Ini \
         usr/share/applications/rk5100.desktop usr/share/metainfo/io.github.rk5100.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/rk5100.png \
         usr/share/man/man1/rk5100.1.gz usr/share/man/man1/rk5100-cli.1.gz usr/share/man/man1/rk5100-sim.1.gz \
         usr/share/bash-completion/completions/rk5100-cli usr/lib/udev/rules.d/60-rk5100-serial.rules \
         usr/share/doc/rk5100/copyright usr/share/doc/rk5100/changelog.gz usr/share/doc/rk5100/README.md; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
[ -z "$(find "$root/usr/bin" -type l)" ] || fail "usr/bin holds links instead of the programs"
programs=("$root"/usr/bin/rk5100 "$root"/usr/bin/rk5100-cli "$root"/usr/bin/rk5100-sim)
if [ $hardened = 1 ]; then
  command -v hardening-check >/dev/null || fail "hardening-check is missing (devscripts; scripts/test installs it)"
  # Its exit code also counts "unknown" (a program with no fortifiable call), so read the lines.
  report=$(hardening-check "${programs[@]}" || true)
  [ "$(grep -c 'Stack protected:' <<<"$report")" = 3 ] || fail "hardening-check gave no report:"$'\n'"$report"
  # The control-flow marking survives linking only if every object has it, the C library's start
  # files too, and Debian 12's lack it. A trivial program built with the flag shows whether this
  # system can mark a program at all; where it cannot, that line is not held against ours.
  printf 'int main() { return 0; }\n' >"$tmp/probe.cpp"
  if ! { c++ -fcf-protection "$tmp/probe.cpp" -o "$tmp/probe" 2>/dev/null \
         && hardening-check "$tmp/probe" | grep -q 'Control flow integrity: yes'; }; then
    echo "note: this system's C library cannot carry the control-flow marking: not checked"
    report=$(grep -v 'Control flow integrity:' <<<"$report")
  fi
  ! grep -q ': no' <<<"$report" || fail "hardening missing:"$'\n'"$report"
  build_abs=$(cd "$build" && pwd)
  for program in "${programs[@]}"; do
    for folder in "$build_abs" "$source_dir"; do
      ! grep -qaF "$folder" "$program" || fail "$(basename "$program") names the folder $folder"
    done
  done
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/rk5100.desktop" || fail "desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.rk5100.metainfo.xml" >/dev/null \
    || fail "metainfo"
fi

# --version and --help of every program, the desktop program's without a display.
for program in rk5100 rk5100-cli rk5100-sim; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version | grep -qx "$program [0-9.]*" \
    || fail "$program --version"
done
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/rk5100" --help | grep -q '^usage: rk5100 ' \
  || fail "rk5100 --help without a display"
grep -q '^Exec=rk5100 %f$' "$root/usr/share/applications/rk5100.desktop" || fail "the desktop entry passes no file"

chmod -R a-w "$root/usr"
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config
mkdir -p "$HOME"
cli=$root/usr/bin/rk5100-cli
settings=$XDG_CONFIG_HOME/rk5100/SysInfo.Ini

# First run: the settings file is made from the shipped one, in the config folder.
"$cli" new --band "150 - 174MHz" -o "$tmp/new.dat" || fail "rk5100-cli new"
[ -f "$settings" ] || fail "no settings file in $XDG_CONFIG_HOME/rk5100"
cmp -s "$settings" "$root/usr/share/rk5100/SysInfo.Ini" || fail "the settings file is not the shipped one"
[ -z "$(find "$root" -name SysInfo.Ini -not -path '*/usr/share/rk5100/*')" ] || fail "settings beside the programs"
"$cli" show "$tmp/new.dat" | grep -q '150 - 174MHz' || fail "rk5100-cli show"
"$cli" report "$tmp/new.dat" -o "$tmp/new.pdf" || fail "rk5100-cli report"
head -c 5 "$tmp/new.pdf" | grep -q '%PDF-' || fail "the report is no PDF"

# Second run: a port named in the user's settings file leads to the virtual radio.
"$root/usr/bin/rk5100-sim" --image "$tmp/new.dat" >"$tmp/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 50); do
  device=$(head -n 1 "$tmp/sim.out" 2>/dev/null || true)
  [ -n "$device" ] && break
  sleep 0.1
done
[ -n "$device" ] || fail "rk5100-sim printed no device"
printf '[Ports]\nCOM7=%s\n' "$device" >>"$settings"
"$cli" ports | grep -q "^COM7 *$device" || fail "the port of the settings file is not listed"
"$cli" read --port COM7 -o "$tmp/read.dat" 2>"$tmp/read.err" || { cat "$tmp/read.err" >&2; fail "read over COM7"; }
"$cli" show "$tmp/read.dat" | grep -q '150 - 174MHz' || fail "the read image is not the radio's"
echo "package $(basename "$deb"): installed files, settings in the config folder, read back: ok"
