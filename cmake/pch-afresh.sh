#!/bin/sh
# Launches the compile step of a precompiled header after taking away the one that an earlier build left:
# the compiler would read it while making the new one, and the compiler cache would then key the new header
# by the old one's bytes (which differ at every making) instead of by the headers alone, so that no other
# build folder could share it, nor the objects compiled with it.
output=
previous=
for argument in "$@"; do
    [ "$previous" = "-o" ] && output=$argument
    previous=$argument
done
case $output in
    *.gch | *.pch) rm -f "$output" ;;
esac
exec "$@"
