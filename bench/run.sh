#!/usr/bin/env bash
# Measures the whole-process cost of korvanex on every road a run can take
# (each success road, the usage screen, the parameter-error screen for a
# line and for a file, the fatal report, two of the standard door types,
# DOOR32 with a telnet socket, a door file placed with --out, a board file
# read with --from, BBSDEV.DRP, a board file looked inside with --check and
# a door run with --run)
# against its floor, a static C program that does the same job with raw
# system calls, and prints one table:
#   instructions  from exec to exit, counted by valgrind's callgrind
#   syscalls      counted by strace -f -c
#   peak RSS      maximum resident set size in KiB, from /usr/bin/time
# Needs root when valgrind, strace or time must be installed first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/bench

need=()
command -v valgrind >/dev/null || need+=(valgrind)
command -v strace >/dev/null || need+=(strace)
[[ -x /usr/bin/time ]] || need+=(time)
command -v gcc >/dev/null || need+=(gcc)
if ((${#need[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${need[@]}" >/dev/null
fi

cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
korvanex=$root/build/release/korvanex
phone=$(sed -n 's/^KORVANEX_PLACEHOLDER_PHONE:STRING=//p' \
  "$root/build/release/CMakeCache.txt")

rm -rf "$work" && mkdir -p "$work"
for floor in gap wildcat rbbs doorsys sfdoors door32 from bbsdev check run; do
  gcc -O2 -static -DPHONE="\"$phone\"" "$root/bench/reference_$floor.c" \
    -o "$work/reference_$floor"
done
gcc -O2 -static "$root/bench/door_exits.c" -o "$work/door_exits"
gcc -O2 "$root/bench/with_socket.c" -o "$work/with_socket"

# Every road a run can take: its name, the floor that does the same job,
# what the directory holds beforehand (cfg: a KORVANEX.CFG of three lines;
# dir:NAME: a directory in place of the door file; doorsys: a board's
# 52-line DOOR.SYS; socket: the caller's socket as descriptor 7), the file
# it writes and
# the command line.
roads=(
  "GAP|gap|-|DOOR.SYS|GAP 1 2400 C 100 60 1 JOHN SMITH"
  "WILDCAT|wildcat|-|CALLINFO.BBS|WILDCAT 1 2400 C 50 45 1 ANN LEE"
  "RBBS with KORVANEX.CFG|rbbs|cfg|DORINFO4.DEF|RBBS 1 2400 C 10 30 4 ANN LEE"
  "RBBS without KORVANEX.CFG|rbbs|-|DORINFO4.DEF|RBBS 1 2400 C 10 30 4 ANN LEE"
  "refused (usage screen with the echo)|gap|-|-|FOO 1 2400 C 1 1 1 A B"
  "parameter error|gap|-|-|GAP 1 2400"
  "file error (DOOR.SYS is a directory)|gap|dir:DOOR.SYS|-|GAP 1 2400 C 100 60 1 JOHN SMITH"
  "fatal report (DORINFO4.DEF is a directory)|rbbs|dir:DORINFO4.DEF|-|RBBS 1 2400 C 10 30 4 ANN LEE"
  "DOORSYS|doorsys|cfg|DOOR.SYS|DOORSYS 1 2400 C 100 60 1 JOHN SMITH"
  "SFDOORS|sfdoors|-|SFDOORS.DAT|SFDOORS 3 2400 C 007 99999 5 ANN LEE"
  "DOOR32 with --socket|door32|socket|DOOR32.SYS|--socket 7 DOOR32 1 38400 C 50 30 2 MARY ANN JONES"
  "GAP with --out|gap|-|door.sys|--out door.sys GAP 1 2400 C 100 60 1 JOHN SMITH"
  "--from a 52-line DOOR.SYS to DORINFO|from|doorsys|DORINFO1.DEF|--from DOOR.SYS DORINFO"
  "BBSDEV with KORVANEX.CFG|bbsdev|cfg|BBSDEV.DRP|BBSDEV 1 38400 C 100 60 3 JOHN SMITH"
  "--check a 52-line DOOR.SYS|check|doorsys|-|--check DOOR.SYS"
  "--run a door that exits at once|run|-|-|--run $work/door_exits GAP 1 2400 C 100 60 1 JOHN SMITH"
)

# Runs "$@" in a fresh scratch directory set up as $setup, under one fixed
# environment: PATH alone, as glibc's start-up scans what else there is.
setup=-
scratch() {
  local dir=$work/run
  rm -rf "$dir" && mkdir -p "$dir"
  case $setup in
    cfg) printf 'THE CAVE\r\nBOB\r\nSMITH\r\n' >"$dir/KORVANEX.CFG" ;;
    dir:*) mkdir "$dir/${setup#dir:}" ;;
    # The DOOR.SYS korvanex writes for a remote caller, as a board would.
    doorsys) printf '%s\r\n' COM1: 38400 8 1 38400 Y Y Y Y 'JOHN SMITH' '' \
      "$phone" "$phone" '' 100 1 01/01/80 3600 60 GR 23 N 1 1 01/01/99 1 Z \
      0 0 0 999999 01/01/80 'C:\' 'C:\' 'BOB SMITH' 'JOHN SMITH' 00:00 N N \
      Y 7 0 01/01/80 00:00 00:00 9999 0 0 0 None 0 0 >"$dir/DOOR.SYS" ;;
  esac
  local prefix=()
  [[ $setup == socket ]] && prefix=("$work/with_socket")
  (cd "$dir" && env -i PATH=/usr/bin:/bin "${prefix[@]}" "$@")
}

# valgrind.bin is called directly: the valgrind wrapper adds variables to
# the environment of the program it runs. A forked process inherits the
# count its parent had reached: a dump (and zeroing) before each fork
# keeps every instruction in exactly one part, so that a process that
# never calls exec (the keeper --run forks) is counted for its own alone.
# The run measured must end as the plain run did: a road that fails under
# valgrind alone would be measured on its failure.
instructions() {
  local status=0
  rm -f "$work"/callgrind.*
  scratch /usr/bin/valgrind.bin --tool=callgrind --trace-children=yes \
    --dump-before=fork --callgrind-out-file="$work/callgrind.%p" "$@" >/dev/null \
    2>"$work/valgrind.err" || status=$?
  echo "$status" >"$work/measured_status"
  cat "$work"/callgrind.* | awk '/^summary:/ {s += $2} END {print s}'
}

syscalls() {
  scratch strace -f -c -o "$work/strace.txt" "$@" >/dev/null 2>&1 || true
  awk '$NF == "total" {print $4}' "$work/strace.txt"
}

peak_rss() {
  scratch /usr/bin/time -f %M -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/time.txt"
}

# The door file with the run's date and time (CALLINFO.BBS lines 18 and 21,
# BBSDEV.DRP line 11) checked for their form and then masked, so that two
# runs on either side of a minute's (or second's) turn still compare equal.
masked() {
  local file=$1
  [[ -e $file ]] || { echo "<no file>"; return 0; }
  if [[ $(basename "$file") == CALLINFO.BBS ]]; then
    sed -n '18p' "$file" | grep -Eq $'^[0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}\r$' &&
      sed -n '21p' "$file" | grep -Eq $'^[0-9]{2}/[0-9]{2}/[0-9]{2}\r$' || return 1
    sed -e '18s/.*/<date and time>/' -e '21s/.*/<date>/' "$file"
  elif [[ $(basename "$file") == BBSDEV.DRP ]]; then
    sed -n '11p' "$file" |
      grep -Eq $'^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z\r$' ||
      return 1
    sed -e '11s/.*/<time>/' "$file"
  else
    cat "$file"
  fi
}

# korvanex and the floor must show the same screen and line on standard
# error, end with the same status and leave the same door file.
same_output() {
  local file=$1
  shift
  local program status
  for program in korvanex floor; do
    status=0
    if [[ $program == korvanex ]]; then
      scratch "$korvanex" "$@" >"$work/$program.out" 2>"$work/$program.err" ||
        status=$?
    else
      scratch "$floor_program" "$@" >"$work/$program.out" \
        2>"$work/$program.err" || status=$?
    fi
    { echo "standard error:"; cat "$work/$program.err"; } >>"$work/$program.out"
    echo "status $status" >>"$work/$program.out"
    if [[ $file != - ]]; then
      masked "$work/run/$file" >>"$work/$program.out" || return 1
    fi
  done
  cmp -s "$work/korvanex.out" "$work/floor.out"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

printf '| road | program | instructions | syscalls | peak RSS KiB |'
printf ' instr. / floor | syscalls - floor | RSS / floor |\n'
printf '|---|---|---:|---:|---:|---:|---:|---:|\n'
for road in "${roads[@]}"; do
  IFS='|' read -r name floor setup file command <<<"$road"
  floor_program=$work/reference_$floor
  read -r -a arguments <<<"$command"
  if ! same_output "$file" "${arguments[@]}"; then
    echo "korvanex and the floor differ on the road: $name" >&2
    diff <(cat -A "$work/korvanex.out") <(cat -A "$work/floor.out") >&2 || true
    exit 1
  fi
  declare -A i=() s=() r=()
  for program in korvanex floor; do
    if [[ $program == korvanex ]]; then
      cmd=("$korvanex" "${arguments[@]}")
    else
      cmd=("$floor_program" "${arguments[@]}")
    fi
    i[$program]=$(instructions "${cmd[@]}")
    plain_status=$(sed -n 's/^status //p' "$work/$program.out")
    if [[ $(cat "$work/measured_status") != "$plain_status" ]]; then
      echo "$program ends otherwise under valgrind on the road: $name" >&2
      cat "$work/valgrind.err" >&2
      exit 1
    fi
    s[$program]=$(syscalls "${cmd[@]}")
    r[$program]=$(peak_rss "${cmd[@]}")
  done
  for program in korvanex floor; do
    printf '| %s | %s | %s | %s | %s | %s | %+d | %s |\n' "$name" "$program" \
      "${i[$program]}" "${s[$program]}" "${r[$program]}" \
      "$(ratio "${i[$program]}" "${i[floor]}")" \
      "$((s[$program] - s[floor]))" \
      "$(ratio "${r[$program]}" "${r[floor]}")"
  done
done

# The relays: a caller's round trips of one byte and the bytes per second
# of 4 MiB echoed back, through korvanex's bridge to an echo that stands in
# for DOSBox and through korvanex's terminal (--pty) to an echo door,
# against the same caller and echo on a plain loopback connection, in the
# same run.
gcc -O2 "$root/bench/fake_dosbox.c" -o "$work/dosbox"
gcc -O2 "$root/bench/echo_door.c" -o "$work/echo_door"
gcc -O2 "$root/bench/relay.c" -o "$work/relay"
mkdir -p "$work/dos" && touch "$work/dos/ECHO.COM"
echo
printf '| relay | round trip µs | MiB/s |\n|---|---:|---:|\n'
(cd "$work" && PATH=$work:/usr/bin:/bin "$work/relay" "$korvanex" "$work/dos" \
  "$work/echo_door" 2>/dev/null) | while read -r name trip rate; do
  printf '| %s | %s | %s |\n' "$name" "$trip" "$rate"
done

# A DOS door's line under the real DOSBox: the keystroke echo and the
# throughput of an echo door on korvanex's FOSSIL, through korvanex's bridge
# and with the caller connected to the same DOSBox directly, and DOSBox's
# idle processor use with KVXFOS.COM resident.
if command -v dosbox >/dev/null && command -v nasm >/dev/null; then
  mkdir -p "$work/dos_echo"
  nasm -f bin -o "$work/dos_echo/ECHOF.COM" "$root/bench/dos_echo.asm"
  gcc -O2 "$root/bench/dos_relay.c" -o "$work/dos_relay"
  echo
  printf '| DOS door line | echo ms (median) | KiB/s |\n|---|---:|---:|\n'
  "$work/dos_relay" "$korvanex" "$work/dos_echo" \
    "$root/build/release/KVXFOS.COM" 2>/dev/null | while read -r name a b; do
    if [[ $name == idle ]]; then
      echo "$a" >"$work/dos_idle"
    else
      printf '| %s | %s | %s |\n' "$name" "$a" "$b"
    fi
  done
  echo
  echo "DOSBox idle with KVXFOS.COM resident: $(cat "$work/dos_idle") % of a core"
fi
