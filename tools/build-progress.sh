#!/usr/bin/env bash
# Keeps a build's output (its standard input) in the log named by the
# argument and shows the build's percentage on one line of the standard
# output as it goes:
#   cmake --build build --target a b 2>&1 | bash tools/build-progress.sh build.log
# The percentage only grows (each target of several counts from its own
# start, and finished targets are reported with lower figures), and only
# work done moves it: a build with nothing to do shows none.
set -uo pipefail
log=$1
shown=-1
while IFS= read -r line; do
  printf '%s\n' "$line" >>"$log"
  [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]] || continue
  percent=$((10#${BASH_REMATCH[1]}))
  what=${BASH_REMATCH[2]}
  # A target found up to date builds nothing.
  [[ $what == "Built target "* ]] && continue
  ((percent > shown)) || continue
  shown=$percent
  printf '\r  %3s%%' "$shown"
done
if ((shown >= 0)); then
  printf '\r      \r'
fi
