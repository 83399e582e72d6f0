#!/bin/sh
# Runs a Windows program under Wine with a private prefix, so tests neither
# use nor change anyone's own Wine setup; KORVANEX_WINEPREFIX overrides it.
# Wine maps Windows file attributes to Unix permissions, which root ignores,
# so when started as root the program runs as an unprivileged user and a
# read-only file is refused as it is on Windows.
if [ "$(id -u)" = 0 ] && [ -x /usr/bin/setpriv ]; then
  user=65534
  run_as="/usr/bin/setpriv --reuid=$user --regid=$user --clear-groups"
else
  user=$(id -u)
  run_as=
fi
prefix=${KORVANEX_WINEPREFIX:-${TMPDIR:-/tmp}/korvanex-wine-$user}
if [ -n "$run_as" ] && [ ! -d "$prefix" ]; then
  mkdir -p "$prefix" && chown "$user:$user" "$prefix"
fi
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] || { wine=wine; wineserver=wineserver; }
set -- env HOME="$prefix" WINEPREFIX="$prefix" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" "$@"
# The wineserver that wine starts stays a few seconds after the program and
# would hold the caller's output open so long; it gets a file of its own, and
# the caller the program's output once it has ended.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
$run_as "$@" >"$output" 2>&1 </dev/null
status=$?
cat "$output"
exit $status
