#!/usr/bin/env bash
# Fails when a tracked text file still holds a merge's conflict markers: a
# line that starts with seven '<' or '>' followed by a blank or its end. Every
# conflict opens and closes so; a lone line of seven '=' may be a heading's
# underline, and is not taken for one.
set -euo pipefail
cd "$(dirname "$0")/.."

found=$(git grep -I -n -E '^(<{7}|>{7})( |$)' -- . || true)
if [[ -n $found ]]; then
  echo "Conflict markers left by a merge:" >&2
  echo "$found" >&2
  exit 1
fi
