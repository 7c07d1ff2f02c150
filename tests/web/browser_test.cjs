// The browser build in a real browser: headless Chromium as a phone (390 x 844 CSS pixels, density 3,
// touch). Loads the page, switches the music off in the settings and plays the first level's first pair by
// touch, checks through the game's own automation answers (the page opened with ?automation) that the pair
// left the board, hides the page and checks the game heard of it, reloads and checks that the setting
// survived in IndexedDB. Prints the figures (download, time to first frame, frame times on the board).
//
//   TILEWISE_WEB_URL=http://127.0.0.1:PORT/ CHROMIUM=/usr/bin/chromium [TILEWISE_WEB_SHOTS=DIR] \
//     node browser_test.cjs
// Needs puppeteer-core on NODE_PATH (scripts/test-web.sh installs it). Exits non-zero on the first failure.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const base = process.env.TILEWISE_WEB_URL || 'http://127.0.0.1:8080/';
const shots = process.env.TILEWISE_WEB_SHOTS || '';
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const phoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                   'Chrome/120.0 Mobile Safari/537.36';

let passed = 0, failed = 0;
function check(what, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail === undefined ? '' : ': ' + detail}`);
  if (!ok) throw new Error(what);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A picture of the page at one pixel per CSS pixel: small enough for the documentation.
async function picture(page, name) {
  if (!shots) return;
  const {width, height} = page.viewport();
  await page.screenshot({path: path.join(shots, name), clip: {x: 0, y: 0, width, height, scale: 1 / 3}});
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tilewise-web-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    await page.emulate({viewport: phone, userAgent: phoneAgent});
    page.on('pageerror', (e) => console.log('page error:', e.message));

    const automate = (request) => page.evaluate((line) => Module.automate(line), JSON.stringify(request));
    const dump = () => automate({cmd: 'dump'});
    // Waits until the dump satisfies the test (polled on the page, a frame or more apart).
    async function waitFor(what, test, timeoutMs = 30000) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const d = await dump();
        if (test(d)) return d;
        if (Date.now() > end) check(what, false, JSON.stringify(d.page));
        await sleep(100);
      }
    }
    // A canvas point (the game's canvas units) to the page's CSS pixels.
    const toPage = (x, y) => page.evaluate((x, y) => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      const scale = Math.min(c.width / 1080, c.height / 1920) * (c.clientWidth / c.width);
      return [box.left + x * scale, box.top + y * scale];
    }, x, y);
    async function touch(x, y) {
      const [px, py] = await toPage(x, y);
      await page.touchscreen.tap(px, py);
    }
    // Touches a widget's centre once it has come to rest (panels grow in, pages slide).
    async function touchWidget(name) {
      const rectOf = async () => {
        const w = (await dump()).widgets.find((w) => w.path === name);
        return w ? JSON.stringify(w.rect) : '';
      };
      let rect = await rectOf();
      for (let i = 0; i < 100; i++) {
        await sleep(150);
        const now = await rectOf();
        if (now && now === rect) break;
        rect = now;
      }
      check(`${name} is shown`, !!rect);
      const [x, y, w, h] = JSON.parse(rect);
      await touch(x + w / 2, y + h / 2);
    }
    async function load() {
      await page.goto(base + '?automation', {waitUntil: 'load'});
      await page.waitForFunction(() => window.Module && Module.tilewiseFirstFrame !== undefined, {timeout: 90000});
      return waitFor('the menu shows', (d) => d.page.shown === 'MenuPage', 60000);
    }

    // Load.
    await load();
    const figures = await page.evaluate(() => {
      const entries = performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'));
      const bytes = entries.reduce((n, e) => n + (e.transferSize || 0), 0);
      const c = document.getElementById('canvas');
      return {downloadBytes: bytes, downloadedMs: Module.tilewiseDownloaded, firstFrameMs: Module.tilewiseFirstFrame,
              canvas: [c.width, c.height], css: [c.clientWidth, c.clientHeight]};
    });
    check('the canvas draws at the density of the screen', figures.canvas[0] === 390 * 3 && figures.canvas[1] === 844 * 3,
          figures.canvas.join('x'));
    check('the canvas fills the screen', figures.css[0] === 390 && figures.css[1] === 844, figures.css.join('x'));
    await picture(page, 'web_menu.png');

    // A preference set by touch: the music off. The sound plays after the first touch (headless Chromium
    // may let it play before one).
    const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    await touchWidget('Canvas/MenuPage/Settings');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: 5000}).catch(() => {});
    check('the first touch starts the sound', (await audio()) === 'running', await audio());
    await waitFor('the settings open', (d) => d.page.overlays.includes('SettingsPanel') && d.settings.panelShown);
    await touchWidget('Canvas/SettingsPanel/Box/Body/Music/Switch');
    let d = await waitFor('the music switches off', (d) => d.settings.music === false);
    check('the music preference is written', (await automate({cmd: 'pref_get', key: 'Music'})).value === 0);
    await touchWidget('Canvas/SettingsPanel/Box/Body/Close');
    await waitFor('the settings close', (d) => !d.page.overlays.includes('SettingsPanel'));

    // A board: New game, past how to play, to the first level.
    await touchWidget('Canvas/MenuPage/Buttons/NewGame');
    d = await waitFor('how to play or the board shows', (d) => d.page.shown === 'HowtoPlayPage' || d.page.shown === 'GamePage');
    if (d.page.shown === 'HowtoPlayPage') await touchWidget('Canvas/HowtoPlayPage/Skip');
    d = await waitFor('the board is dealt', (d) => d.page.shown === 'GamePage' && d.board.tileCount > 0 && !d.board.loading);
    await sleep(1500);  // the layers slide in
    d = await dump();

    // Frame times on the board, as the emulated phone runs them.
    await page.evaluate(() => { Module.tilewiseFrames.length = 0; });
    await sleep(3000);
    const frames = await page.evaluate(() => Module.tilewiseFrames.slice());
    const gaps = frames.slice(1).map((f, i) => f[0] - frames[i][0]);
    const work = frames.map((f) => f[1]).sort((a, b) => a - b);
    figures.boardFrames = frames.length;
    figures.frameIntervalMs = gaps.reduce((a, b) => a + b, 0) / Math.max(1, gaps.length);
    figures.frameWorkMedianMs = work[Math.floor(work.length / 2)];
    figures.frameWorkP95Ms = work[Math.floor(work.length * 0.95)];
    check('the board runs frames', frames.length > 20, frames.length);
    await picture(page, 'web_portrait.png');

    // A free pair, tapped by touch.
    const free = d.board.tiles.filter((t) => !t.isTile);
    let pair = null;
    for (const a of free) {
      const b = free.find((t) => t !== a && t.face === a.face);
      if (b) { pair = [a, b]; break; }
    }
    check('the board has a free pair', !!pair);
    const before = d.board.tileCount;
    const key = (t) => `${t.layer}/${t.grid}/${t.xPos}/${t.yPos}`;
    await touch(pair[0].tap.x, pair[0].tap.y);
    await waitFor('the first tile is selected', (d) => d.board.tiles.some((t) => key(t) === key(pair[0]) && t.isSelected));
    await touch(pair[1].tap.x, pair[1].tap.y);
    d = await waitFor('the pair leaves the board', (d) => d.board.tileCount === before - 2);
    check('the pair is gone', !d.board.tiles.some((t) => key(t) === key(pair[0]) || key(t) === key(pair[1])));

    // Turned on its side: the canvas follows.
    await page.setViewport({...phone, width: phone.height, height: phone.width});
    await page.waitForFunction(() => document.getElementById('canvas').width === 844 * 3, {timeout: 10000});
    await sleep(1500);
    d = await dump();
    check('the game lays out for landscape', d.widgets.some((w) => w.path === 'Canvas/GamePage/Pause'));
    await picture(page, 'web_landscape.png');
    await page.setViewport(phone);
    await page.waitForFunction(() => document.getElementById('canvas').width === 390 * 3, {timeout: 10000});

    // Hidden as a phone app switched away: the game holds its timer, and the data is saved.
    const savesBefore = await page.evaluate(() => Module.tilewiseSaves);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    check('the game hears the page is hidden', (await automate({cmd: 'window'})).hidden === true);
    await page.waitForFunction(() => Module.tilewiseDataSaved(), {timeout: 10000});
    check('the data folder is saved when hidden', (await page.evaluate(() => Module.tilewiseSaves)) > savesBefore);
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    check('the game hears the page is back', (await automate({cmd: 'window'})).hidden === false);

    // Reload: the setting comes back from IndexedDB.
    await page.waitForFunction(() => Module.tilewiseDataSaved(), {timeout: 10000});
    await load();
    check('the music stays off after a reload', (await automate({cmd: 'pref_get', key: 'Music'})).value === 0);
    check('the settings show it off', (await dump()).settings.music === false);

    console.log('figures: ' + JSON.stringify(figures));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().then(() => {
  console.log(`${passed} passed, ${failed} failed`);
}, (e) => {
  console.log(`error: ${e.message}`);
  console.log(`${passed} passed, ${failed + (failed ? 0 : 1)} failed`);
  process.exit(1);
});
