#!/usr/bin/env bash
# Measures the whole-process cost of one korvanex run per door type against
# the floor (a static C program writing the same bytes with raw system calls)
# and a shell-script peer, and prints one table:
#   instructions  from exec to exit, counted by valgrind --tool=callgrind
#   syscalls      counted by strace -f -c
#   peak RSS      maximum resident set size in KiB, from /usr/bin/time
# Child processes of the shell peer are counted too.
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
for type in gap wildcat rbbs; do
  gcc -O2 -static -DPHONE="\"$phone\"" "$root/bench/reference_$type.c" \
    -o "$work/reference_$type"
done

declare -A line=(
  [GAP]="GAP 1 2400 C 100 60 1 JOHN SMITH"
  [WILDCAT]="WILDCAT 1 2400 C 50 45 1 ANN LEE"
  [RBBS]="RBBS 1 2400 C 10 30 4 ANN LEE"
)

# Runs "$@" in a fresh scratch directory with a fixed, small environment.
scratch() {
  local dir=$work/run
  rm -rf "$dir" && mkdir -p "$dir"
  printf 'THE CAVE\r\nBOB\r\nSMITH\r\n' >"$dir/KORVANEX.CFG"
  (cd "$dir" && env -i PATH=/usr/bin:/bin "$@")
}

instructions() {
  rm -f "$work"/callgrind.*
  scratch valgrind --tool=callgrind --trace-children=yes \
    --callgrind-out-file="$work/callgrind.%p" "$@" >/dev/null 2>&1
  cat "$work"/callgrind.* | awk '/^summary:/ {s += $2} END {print s}'
}

syscalls() {
  scratch strace -f -c -o "$work/strace.txt" "$@" >/dev/null
  awk '$NF == "total" {print $4}' "$work/strace.txt"
}

peak_rss() {
  scratch /usr/bin/time -f %M -o "$work/time.txt" "$@" >/dev/null
  cat "$work/time.txt"
}

# The door file with the run's date and time (CALLINFO.BBS lines 18 and 21)
# checked for their form and then masked, so that two runs on either side of
# a minute's turn still compare equal.
masked() {
  local file=$1
  if [[ $(basename "$file") == CALLINFO.BBS ]]; then
    sed -n '18p' "$file" | grep -Eq $'^[0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}\r$' &&
      sed -n '21p' "$file" | grep -Eq $'^[0-9]{2}/[0-9]{2}/[0-9]{2}\r$' || return 1
    sed -e '18s/.*/<date and time>/' -e '21s/.*/<date>/' "$file"
  else
    cat "$file"
  fi
}

# The door file and screen of korvanex must be those of the reference.
same_output() {
  local type=$1 file=$2
  scratch "$korvanex" ${line[$type]} >"$work/korvanex.out"
  masked "$work/run/$file" >"$work/korvanex.file" || return 1
  scratch "$work/reference_${type,,}" ${line[$type]} >"$work/reference.out"
  masked "$work/run/$file" >"$work/reference.file" || return 1
  cmp -s "$work/korvanex.out" "$work/reference.out" &&
    cmp -s "$work/korvanex.file" "$work/reference.file"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

printf '| door type | program | instructions | syscalls | peak RSS KiB |'
printf ' instr. / floor | syscalls - floor | RSS / floor | shell instr. / instr. |\n'
printf '|---|---|---:|---:|---:|---:|---:|---:|---:|\n'
declare -A file=([GAP]=DOOR.SYS [WILDCAT]=CALLINFO.BBS [RBBS]=DORINFO4.DEF)
for type in GAP WILDCAT RBBS; do
  if ! same_output "$type" "${file[$type]}"; then
    echo "korvanex and the reference differ for $type" >&2
    exit 1
  fi
  declare -A i=() s=() r=()
  for program in korvanex reference shell; do
    case $program in
      korvanex) cmd=("$korvanex" ${line[$type]}) ;;
      reference) cmd=("$work/reference_${type,,}" ${line[$type]}) ;;
      shell) cmd=(/bin/sh "$root/bench/peer.sh" ${line[$type]}) ;;
    esac
    i[$program]=$(instructions "${cmd[@]}")
    s[$program]=$(syscalls "${cmd[@]}")
    r[$program]=$(peak_rss "${cmd[@]}")
  done
  for program in korvanex reference shell; do
    printf '| %s | %s | %s | %s | %s | %s | %+d | %s | %s |\n' "$type" "$program" \
      "${i[$program]}" "${s[$program]}" "${r[$program]}" \
      "$(ratio "${i[$program]}" "${i[reference]}")" \
      "$((s[$program] - s[reference]))" \
      "$(ratio "${r[$program]}" "${r[reference]}")" \
      "$(ratio "${i[shell]}" "${i[$program]}")"
  done
done
