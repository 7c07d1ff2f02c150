#!/usr/bin/env bash
# The browser build in a real browser: builds it (scripts/web.sh) and runs tests/web/browser_test.cjs in
# headless Chromium as a touch phone; the test serves the site on a free localhost port itself (it stops and
# restarts the server to be offline and to put a new version up). puppeteer-core (which downloads no
# browser) is installed from npm into the user's cache folder, beside the web libraries.
# TILEWISE_WEB_SHOTS=DIR keeps the test's pictures.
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

TILEWISE_WEB_SITE=$build/web NODE_PATH=$modules/node_modules CHROMIUM=$(command -v chromium) \
  node tests/web/browser_test.cjs
