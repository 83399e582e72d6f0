#!/bin/sh
# Runs a Windows program under Wine with a private prefix, so tests neither
# use nor change anyone's own Wine setup: the build directory's own (given
# with --prefix), so that two builds tested at once do not share a
# wineserver; KORVANEX_WINEPREFIX overrides it. --arch 32 runs 32-bit
# programs in a 32-bit prefix.
# Wine maps Windows file attributes to Unix permissions, which root ignores,
# so when started as root the program runs as an unprivileged user and a
# read-only file is refused as it is on Windows.
#
#   wine-run.sh [--prefix DIR] [--arch 32|64] PROGRAM [ARGUMENT...]
#                                       runs the program
#   wine-run.sh --start-server          starts one wineserver for the prefix
#   wine-run.sh --stop-server           stops it
#
# Every program started under Wine needs a wineserver. Left to itself, each
# run starts one that lingers a few seconds after the program, and a run that
# starts while the last one is shutting down fails ("recvmsg: Connection
# reset by peer"); the tests therefore run against one server that stays
# from the first test to the last.
default_prefix=
arch=64
while :; do
  case $1 in
    --prefix) default_prefix=$2; shift 2 ;;
    --arch) arch=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ "$(id -u)" = 0 ] && [ -x /usr/bin/setpriv ]; then
  user=65534
  run_as="/usr/bin/setpriv --reuid=$user --regid=$user --clear-groups"
else
  user=$(id -u)
  run_as=
fi
default_prefix=${default_prefix:-${TMPDIR:-/tmp}/korvanex-wine}
prefix=${KORVANEX_WINEPREFIX:-$default_prefix-$user}
if [ ! -d "$prefix" ]; then
  mkdir -p "$prefix" && { [ -z "$run_as" ] || chown "$user:$user" "$prefix"; }
fi
if [ "$arch" = 32 ]; then
  wine=/usr/lib/wine/wine
  wineserver=/usr/lib/wine/wineserver32
  winearch=win32
else
  wine=/usr/lib/wine/wine64
  wineserver=/usr/lib/wine/wineserver64
  winearch=win64
fi
[ -x "$wine" ] || wine=wine
[ -x "$wineserver" ] || wineserver=wineserver
environment="env HOME=$prefix WINEPREFIX=$prefix WINEARCH=$winearch WINEDEBUG=-all"
# Wine maps a page of its own at the fixed address 0x7ffe0000 of every
# process. Its loader sits just below, at 0x7d000000, and upstream Wine
# first starts a preloader that keeps that range free; Debian ships no
# preloader, so the kernel may start the loader's heap anywhere in the
# gigabyte above it, and about one start in a few thousand finds the heap
# over that page: Wine then ends at once with status 1, saying only, when
# its error messages are on, "failed to map the shared user data". With
# the address space laid out without randomness, the heap starts right
# after the loader, every time.
no_randomness="setarch $(uname -m) --addr-no-randomize"

overrides=WINEDLLOVERRIDES="mscoree,mshtml="
case $1 in
  --start-server)
    # A server another run left behind is waited for, not joined.
    $run_as $environment "$wineserver" -w
    $run_as $environment "$wineserver" -p </dev/null >/dev/null 2>&1 || exit
    # A new prefix is set up by the first program Wine starts, and services
    # of its own go on starting after that program; a test started then
    # could fail before it printed a byte. The prefix is set up here, and
    # the fixture ends only once a program has run in it and said so.
    $run_as $no_randomness $environment $overrides "$wine" wineboot.exe --init \
      </dev/null >/dev/null 2>&1
    tries=0
    until [ "$($run_as $no_randomness $environment $overrides "$wine" \
      cmd.exe /c echo ready </dev/null 2>/dev/null | tr -d '\r')" = ready ]
    do
      tries=$((tries + 1))
      if [ $tries -ge 30 ]; then
        echo "wine-run.sh: no program runs in the prefix $prefix" >&2
        exit 1
      fi
      sleep 2
    done
    exit 0
    ;;
  --stop-server)
    $run_as $environment "$wineserver" -k 2>/dev/null
    exec $run_as $environment "$wineserver" -w
    ;;
esac

# A server that wine starts itself stays a few seconds after the program and
# would hold the caller's output open so long; it gets a file of its own, and
# the caller the program's output once it has ended.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
$run_as $no_randomness $environment $overrides "$wine" "$@" >"$output" 2>&1 \
  </dev/null
status=$?
# A program that printed not one byte never reached its main (the test
# programs print a line first): Wine could not start it, and says why only
# with its error messages on. That start is reported with its status.
if [ $status -ne 0 ] && [ ! -s "$output" ]; then
  echo "wine-run.sh: $wine $1 ended with status $status and no output;" \
    "run it with WINEDEBUG=err+all to see Wine's reason" >&2
fi
cat "$output"
exit $status
