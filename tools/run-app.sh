#!/usr/bin/env bash
# Builds the app (Release, no sanitizers, quietly), starts the fixture
# service on a free loopback port with the demo fixtures, and runs zentivo
# against it in this terminal; the service stops when zentivo ends.
#   bash tools/run-app.sh [zentivo options, e.g. --script FILE]
# A replay (--script) starts from a fresh home of its own, as a first
# launch, whatever ran before; the session typed at the prompt keeps its
# home from one run to the next.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-app
mkdir -p "$build"
log="$build/build.log"
: >"$log"

# Shows the build's own percentage on one line of the terminal (only on a
# terminal), keeping every line of its output in the log.
show_progress() {
  if [[ -t 1 ]]; then
    bash tools/build-progress.sh "$log"
  else
    cat >>"$log"
  fi
}

fail_build() {
  echo "The build failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
}

if [[ ! -x $build/app/zentivo ]]; then
  echo "Building zentivo for the first time: this takes a few minutes (its output is in $log)."
else
  echo "Building what changed (its output is in $log)."
fi
{ bash tools/install-build-deps.sh &&
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZENTIVO_SANITIZE=OFF -DZENTIVO_TESTS=ON \
        -DZENTIVO_BENCH=OFF; } >>"$log" 2>&1 || fail_build
cmake --build "$build" -j"$(nproc)" --target zentivo zentivo-service 2>&1 | show_progress || fail_build

address_file="$build/service-address"
rm -f "$address_file"
# The service reads the same settings (for the signature prefix) and logs
# what it refuses: its log goes to a file, so that zentivo alone says it.
service_log="$build/service.log"
"$build/tests/service/zentivo-service" --port 0 --fixtures tests/service/fixtures >"$address_file" 2>"$service_log" &
service=$!
trap 'kill "$service" 2>/dev/null; wait "$service" 2>/dev/null || true' EXIT

for _ in $(seq 50); do
  [[ -s "$address_file" ]] && break
  if ! kill -0 "$service" 2>/dev/null; then
    echo "The fixture service did not start; the end of $service_log:" >&2
    tail -n 5 "$service_log" >&2
    exit 1
  fi
  sleep 0.1
done
address=$(head -n 1 "$address_file")
if [[ -z "$address" ]]; then
  echo "The fixture service gave no address." >&2
  exit 1
fi

# The demo's own merchant key and partner id (none is built into the app):
# Alipay payments are signed with it. A key named by ZENTIVO_ALIPAY_KEY_FILE
# and a partner id in ZENTIVO_ALIPAY_PARTNER are used instead.
key_file="$build/merchant-key.pem"
if [[ -z ${ZENTIVO_ALIPAY_KEY_FILE:-} && ! -s $key_file ]]; then
  (umask 077 && openssl genrsa -out "$key_file" 2048 2>/dev/null) || echo "No demo merchant key: Alipay payments are refused." >&2
fi

home="$build/home"
for ((i = 1; i <= $#; ++i)); do
  if [[ ${!i} == --script ]]; then
    home="$build/replay-home"
    rm -rf "$home"
  fi
done

app_log="$build/zentivo.log"
echo "Fixture service at $address (demo fixtures: tests/service/fixtures)"
echo "App data in $home; the app's log goes to $app_log"
: >"$app_log"
status=0
# The maker's web site (help and rules), the activity pages and the share
# thumbnail are the fixture service's too, so every page of the demo loads.
ZENTIVO_BASE_URL="$address" ZENTIVO_HOME="$PWD/$home" \
  ZENTIVO_WEB_HOST="${address}m/index.html" ZENTIVO_ACTIVITY_HOST="${address%/}" \
  ZENTIVO_SHARE_ICON_URL="${address}images/pixel.png" \
  ZENTIVO_ALIPAY_KEY_FILE="${ZENTIVO_ALIPAY_KEY_FILE:-$PWD/$key_file}" \
  ZENTIVO_ALIPAY_PARTNER="${ZENTIVO_ALIPAY_PARTNER:-2088000000000000}" \
  "$build/app/zentivo" "$@" 2>>"$app_log" || status=$?
if ((status != 0)); then
  # The program's own error lines, else the end of the log.
  if grep -q '^zentivo: ' "$app_log"; then
    echo "zentivo ended with status $status:" >&2
    grep '^zentivo: ' "$app_log" | tail -n 3 >&2
  else
    echo "zentivo ended with status $status; the end of $app_log:" >&2
    tail -n 5 "$app_log" >&2
  fi
fi
exit "$status"
