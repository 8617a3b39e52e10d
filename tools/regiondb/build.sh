#!/usr/bin/env bash
# Rebuilds resources/pkodb.sqlite from the pinned npm packages.
# Needs node (20+), npm and the sqlite3 command-line tool.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"

command -v sqlite3 >/dev/null || { echo "build.sh: sqlite3 not found (Debian package: sqlite3)" >&2; exit 1; }

cd "$here"
npm ci --no-audit --no-fund
node build-regiondb.js "$root/resources/pkodb.sqlite"
