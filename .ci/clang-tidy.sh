#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source file, each
# with the compile commands of the build that compiles it: the test build for
# the program, its tests and the POSIX layer, the fuzz build for the fuzzers,
# the Windows cross build for the Windows layer and its tests. Every warning
# is an error. Configures each build whose compile commands are missing, so
# it runs from a fresh clone.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in test fuzz windows; do
  [[ -f build/$preset/compile_commands.json ]] ||
    cmake --preset "$preset" >/dev/null
done

jobs=$(nproc)
tidy() {
  local build=$1
  shift
  xargs -r -P "$jobs" -n 2 clang-tidy -p "$build" --quiet "$@" \
    2> >(sed -E '/^[0-9]+ warnings( and [0-9]+ errors?)? generated\.$/d' >&2)
}

git ls-files '*.cc' | grep -v -E 'windows|^fuzz/' | tidy build/test
git ls-files 'fuzz/*.cc' | tidy build/fuzz

# clang reads the MinGW-w64 headers but keeps its own compiler headers.
mingw=x86_64-w64-mingw32-g++-win32
windows_args=(--extra-arg=--target=x86_64-w64-mingw32)
while read -r dir; do
  windows_args+=("--extra-arg=-isystem$dir")
done < <("$mingw" -E -x c++ - -v </dev/null 2>&1 |
  sed -n '/#include <...> search starts here:/,/End of search list./p' |
  sed -n 's/^ //p' | grep -v -E '/include(-fixed)?$')
windows_args+=(--extra-arg=-isystem/usr/x86_64-w64-mingw32/include)
git ls-files '*.cc' | grep windows | tidy build/windows "${windows_args[@]}"
echo "clang-tidy: no warnings"
