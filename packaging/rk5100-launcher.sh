#!/bin/sh
# Starts rk5100, rk5100-cli or rk5100-sim: the program this launcher is called as (bin/ holds
# links to it under those names).
#
# The programs keep their settings (SysInfo.Ini: serial port, language, [Ports]) beside their
# executables. When that folder is not writable - an install for all users - every user runs a
# private copy of it in ${XDG_DATA_HOME:-~/.local/share}/rk5100, refreshed from the installed
# files at each start; the user's SysInfo.Ini starts as the installed one and is kept after that.
set -eu

name=$(basename "$0")
lib=$(dirname "$(readlink -f "$0")")
dir=$lib
if [ ! -w "$lib" ]; then
    dir="${XDG_DATA_HOME:-$HOME/.local/share}/rk5100"
    mkdir -p "$dir"
    for file in "$lib"/*; do
        [ -f "$file" ] || continue
        base=$(basename "$file")
        case "$base" in
            rk5100-launcher) continue ;;
            SysInfo.Ini) [ -e "$dir/$base" ] && continue ;;
        esac
        if ! cmp -s "$file" "$dir/$base"; then
            # A copy beside the target, then a rename: a program started meanwhile never sees
            # half a file.
            cp -p "$file" "$dir/.$base.$$"
            mv -f "$dir/.$base.$$" "$dir/$base"
        fi
    done
fi
exec "$dir/$name" "$@"
