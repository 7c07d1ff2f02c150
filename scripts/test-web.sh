#!/usr/bin/env bash
# The browser build in a real browser: builds it (scripts/web.sh), serves it on a free localhost port and
# runs tests/web/browser_test.cjs in headless Chromium as a touch phone. puppeteer-core (which downloads no
# browser) is installed from npm into the user's cache folder, beside the web libraries. TILEWISE_WEB_SHOTS=DIR keeps the test's pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/apt-need.sh tilewise-web chromium
# Node and npm from Debian, unless another package of Node (which brings its own npm) is there already.
command -v node >/dev/null 2>&1 || bash scripts/apt-need.sh tilewise-web nodejs
command -v npm >/dev/null 2>&1 || bash scripts/apt-need.sh tilewise-web npm
bash scripts/web.sh --no-serve
build=${TILEWISE_WEB_BUILD_DIR:-build-web}

modules=${XDG_CACHE_HOME:-$HOME/.cache}/tilewise/web-test/puppeteer-core-24.43.1
if [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  mkdir -p "$modules"
  npm install --prefix "$modules" --no-audit --no-fund --loglevel=error puppeteer-core@24.43.1 >/dev/null
fi

log=$(mktemp)
TILEWISE_WEB_QUIET=1 /usr/bin/python3 scripts/web-serve.py "$build/web" --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
url=""
for _ in $(seq 100); do
  url=$(sed -n 's/^Tilewise in the browser: //p' "$log")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { cat "$log" >&2; echo "test-web: the server did not start" >&2; exit 1; }
url=${url/localhost/127.0.0.1}
NODE_PATH=$modules/node_modules TILEWISE_WEB_URL=$url CHROMIUM=$(command -v chromium) node tests/web/browser_test.cjs
