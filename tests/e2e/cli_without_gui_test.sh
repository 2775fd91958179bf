#!/bin/sh
# rk5100-cli in a build without the desktop program: configured with RK_BUILD_GUI=OFF into a
# folder of the build tree, only its own target built, it still writes the printed report of a
# new image as a PDF, and it links neither Qt Widgets nor Qt Print Support.
#
# Arguments: SOURCE_DIR BUILD_DIR, then KEY=VALUE settings of the enclosing build:
# GENERATOR, BUILD_TYPE, COMPILER and LAUNCHER (the compiler cache, so the core is not compiled
# anew).
set -eu
src=$1
bin=$2
shift 2
generator=Ninja build_type= compiler= launcher=
for setting in "$@"; do
  case $setting in
  GENERATOR=*) generator=${setting#*=} ;;
  BUILD_TYPE=*) build_type=${setting#*=} ;;
  COMPILER=*) compiler=${setting#*=} ;;
  LAUNCHER=*) launcher=${setting#*=} ;;
  esac
done

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

set -- -S "$src" -B "$bin" -G "$generator" -DRK_BUILD_GUI=OFF -DRK_BUILD_TESTS=OFF
[ -n "$build_type" ] && set -- "$@" "-DCMAKE_BUILD_TYPE=$build_type"
[ -n "$compiler" ] && set -- "$@" "-DCMAKE_CXX_COMPILER=$compiler"
[ -n "$launcher" ] && set -- "$@" "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher"
cmake "$@" >"$bin.configure.log" 2>&1 || { cat "$bin.configure.log" >&2; fail "configure"; }
cmake --build "$bin" --target rk5100-cli >"$bin.build.log" 2>&1 || { tail -50 "$bin.build.log" >&2; fail "build"; }

cli=$bin/bin/rk5100-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" new --band 400-470 -o "$work/radio.dat" >/dev/null || fail "new"
"$cli" edit "$work/radio.dat" -c 1 -s rx=446 >/dev/null || fail "edit"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$cli" report "$work/radio.dat" -o "$work/radio.pdf") ||
  fail "report"
[ "$out" = "$work/radio.pdf: 2 pages" ] || fail "report said: $out"
[ "$(head -c 4 "$work/radio.pdf")" = "%PDF" ] || fail "no PDF written"

libs=$(ldd "$cli")
echo "$libs" | grep -q 'libQt6Gui' || fail "the report painter is not linked: $libs"
if echo "$libs" | grep -E 'libQt6(Widgets|PrintSupport)'; then
  fail "rk5100-cli links the desktop program's libraries"
fi
echo "rk5100-cli without the desktop program: report written, no Qt Widgets"
