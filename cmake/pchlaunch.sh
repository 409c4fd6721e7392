#!/bin/sh
# Compiler launcher of the test support library, which makes the precompiled header every test unit reuses.
# Beside the header it writes <header>.gch.sum, the header's checksum: the compiler cache, told so
# (pch_external_checksum, set by tools/build-env.sh), hashes that small file for each test unit instead of the
# header's 180 MB. The old checksum goes before the header is made, so a stale one never names a new header;
# Ninja starts no test unit before this whole command has ended.
out=""
prev=""
for arg in "$@"; do
  [ "$prev" = "-o" ] && out="$arg"
  prev="$arg"
done
case "$out" in *.gch) rm -f "$out.sum" ;; esac
"$@" || exit $?
case "$out" in *.gch) sha256sum "$out" | cut -d' ' -f1 > "$out.sum" ;; esac
