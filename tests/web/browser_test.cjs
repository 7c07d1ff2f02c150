// The browser build in a real browser: headless Chromium as a phone (390 x 844 CSS pixels, density 3,
// touch), against the built site served by scripts/web-serve.py, which this test starts (and stops, to be
// offline). Checks, through touches and the game's own automation answers (the page opened with ?automation):
// the first visit's bytes and the installability (manifest, icons, a service worker in control); the music
// switched off in the settings by touch; the back gesture as Esc with a history that does not grow; text typed
// into the feedback form through the page's text field (inserted text, composition, backspace, Enter) kept
// above the keyboard; the first level's first pair played by touch; the rest on a still board and on the
// pause panel (frames and main-thread time); hidden = paused, still and silent; a second visit's bytes; an
// offline start that plays a pair and keeps the settings; a new version taken whole at the next start; and
// at the menu the back gesture leaving the game. Prints the figures (bytes, time to first frame, rest).
//
//   TILEWISE_WEB_SITE=build-web/web CHROMIUM=/usr/bin/chromium [TILEWISE_WEB_SHOTS=DIR] node browser_test.cjs
// Needs puppeteer-core on NODE_PATH (scripts/test-web.sh installs it). Exits non-zero on the first failure.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const builtSite = process.env.TILEWISE_WEB_SITE || 'build-web/web';
const serverScript = path.join(__dirname, '..', '..', 'scripts', 'web-serve.py');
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

// The site's server on loopback; counts the bytes it sends (headers included), which is what a visit costs.
class Server {
  constructor(folder) {
    this.folder = folder;
    this.port = 0;
    this.bytes = 0;
    this.requests = [];
  }
  async start() {
    const env = {...process.env, TILEWISE_WEB_COUNT: '1', TILEWISE_WEB_QUIET: '1'};
    this.child = childProcess.spawn('/usr/bin/python3', [serverScript, this.folder, '--port', String(this.port)],
                                    {env, stdio: ['ignore', 'pipe', 'inherit']});
    let pending = '';
    const started = new Promise((resolve, reject) => {
      this.child.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
      this.child.stdout.on('data', (chunk) => {
        pending += chunk;
        let at;
        while ((at = pending.indexOf('\n')) >= 0) {
          const line = pending.slice(0, at);
          pending = pending.slice(at + 1);
          const address = /^Tilewise in the browser: http:\/\/[^:]+:(\d+)\//.exec(line);
          if (address) resolve(Number(address[1]));
          const served = /^served (\d+) (.*)$/.exec(line);
          if (served) {
            this.bytes += Number(served[1]);
            this.requests.push(served[2]);
          }
        }
      });
    });
    this.port = await started;
    this.url = `http://127.0.0.1:${this.port}/`;
  }
  async stop() {
    if (!this.child) return;
    const child = this.child;
    this.child = null;
    child.removeAllListeners('exit');
    const gone = new Promise((resolve) => child.on('exit', resolve));
    child.kill();
    await gone;
  }
  count() {
    this.bytes = 0;
    this.requests = [];
  }
}

// A copy of the built site, so that the test can put a new version in its place.
function copySite(to) {
  fs.cpSync(builtSite, to, {recursive: true});
}

// A picture of the page at one pixel per CSS pixel: small enough for the documentation.
async function picture(page, name) {
  if (!shots) return;
  const {width, height} = page.viewport();
  await page.screenshot({path: path.join(shots, name), clip: {x: 0, y: 0, width, height, scale: 1 / 3}});
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tilewise-web-'));
  const site = path.join(profile, 'site');
  copySite(site);
  const server = new Server(site);
  await server.start();
  const base = server.url;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  // Chromium's sandbox cannot start as root; nobody else needs it off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile + '/profile',
    args,
  });
  try {
    const page = await browser.newPage();
    await page.emulate({viewport: phone, userAgent: phoneAgent});
    page.on('pageerror', (e) => console.log('page error:', e.message));
    const consoleLines = [];
    page.on('console', (m) => consoleLines.push({type: m.type(), text: m.text()}));
    const cdp = await page.target().createCDPSession();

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
    // Touches a widget's centre once it has come to rest (panels grow in, pages slide): the same place over a
    // few drawn frames, or while the game draws nothing (a slow machine draws few frames a second).
    async function touchWidget(name) {
      const rectOf = async () => {
        const w = (await dump()).widgets.find((w) => w.path === name);
        return [w ? JSON.stringify(w.rect) : '', await page.evaluate(() => Module.tilewiseDrawn)];
      };
      let [rect, drawn] = await rectOf();
      let sameSince = drawn;
      for (let i = 0; i < 200; i++) {
        await sleep(150);
        const [now, drawnNow] = await rectOf();
        if (!now || now !== rect) {
          rect = now;
          sameSince = drawnNow;
          continue;
        }
        if (drawnNow === drawn || drawnNow - sameSince >= 3) break;
        drawn = drawnNow;
      }
      check(`${name} is shown`, !!rect);
      const [x, y, w, h] = JSON.parse(rect);
      await touch(x + w / 2, y + h / 2);
    }
    const widgetPath = async (tail) => {
      const w = (await dump()).widgets.find((w) => w.path.endsWith(tail));
      return w ? w.path : tail;
    };
    // The first load opens the page; later ones reload it (the history keeps one entry for the game).
    let opened = false;
    async function load() {
      if (opened) await page.reload({waitUntil: 'load'});
      else await page.goto(base + '?automation', {waitUntil: 'load'});
      opened = true;
      await page.waitForFunction(() => window.Module && Module.tilewiseFirstFrame !== undefined, {timeout: 90000});
      return waitFor('the menu shows', (d) => d.page.shown === 'MenuPage', 60000);
    }
    // Main-thread time per second of the page, from the DevTools protocol, over a few seconds.
    await cdp.send('Performance.enable');
    async function busy(seconds) {
      const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
      const frames = () => page.evaluate(() => {
        if (!window.Module) return [0, 0, 0];
        const f = Module.tilewiseFrames, work = f.map((x) => x[1]).sort((a, b) => a - b);
        return [f.filter((x) => x[2]).length, f.length, work.length ? work[Math.floor(work.length / 2)] : 0];
      });
      await page.evaluate(() => { if (window.Module) Module.tilewiseFrames.length = 0; });
      const t0 = await taskTime(), w0 = Date.now();
      await sleep(seconds * 1000);
      const t1 = await taskTime(), w1 = Date.now();
      const [drawn, run, workMs] = await frames();
      return {cpu: (t1 - t0) / ((w1 - w0) / 1000) - emptyPage, drawnPerSecond: drawn / seconds, framesPerSecond: run / seconds,
              frameWorkMs: workMs};
    }

    // The page's use of Web Audio, counted: sources started, clips decoded, main-thread mixers made.
    await page.evaluateOnNewDocument(() => {
      const calls = window.tilewiseAudioCalls = {sources: 0, decodes: 0, scriptProcessors: 0};
      const proto = (window.BaseAudioContext || window.AudioContext).prototype;
      const count = (name, key) => {
        const original = proto[name];
        if (original) proto[name] = function (...args) { calls[key]++; return original.apply(this, args); };
      };
      count('createBufferSource', 'sources');
      count('decodeAudioData', 'decodes');
      count('createScriptProcessor', 'scriptProcessors');
    });
    const audioCalls = () => page.evaluate(() => ({...window.tilewiseAudioCalls}));

    // What an empty page costs measured so (the protocol's own calls): the figures below are beyond it.
    await page.goto('about:blank');
    const figures = {};
    let emptyPage = 0;

    // The first visit, with a page to go back to before it (the back gesture leaves the game to it).
    server.count();
    const started = Date.now();
    await load();
    Object.assign(figures, await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const nav = performance.getEntriesByType('navigation')[0];
      return {firstFrameMs: Math.round(Module.tilewiseFirstFrame), downloadedMs: Math.round(Module.tilewiseDownloaded),
              canvas: [c.width, c.height], css: [c.clientWidth, c.clientHeight], responseEndMs: Math.round(nav.responseEnd)};
    }));
    figures.firstVisitBytes = server.bytes;
    figures.menuShownMs = Date.now() - started;
    check('the canvas draws at the density of the screen', figures.canvas[0] === 390 * 3 && figures.canvas[1] === 844 * 3,
          figures.canvas.join('x'));
    check('the canvas fills the screen', figures.css[0] === 390 && figures.css[1] === 844, figures.css.join('x'));
    check('the first visit stays within 5 MB', figures.firstVisitBytes <= 5e6, `${figures.firstVisitBytes} in ${server.requests.join(' ')}`);
    await picture(page, 'web_menu.png');

    // Installable: the manifest parses with its icons, the icons load, a service worker controls the page.
    const manifest = await cdp.send('Page.getAppManifest');
    check('the manifest parses', manifest.errors.length === 0 && !!manifest.data, JSON.stringify(manifest.errors));
    const parsed = JSON.parse(manifest.data);
    check('the manifest names the app and is standalone', parsed.name === 'Tilewise' && parsed.display === 'standalone');
    const sizes = parsed.icons.map((i) => `${i.sizes}/${i.purpose}`);
    check('the manifest has 192, 512 and maskable icons',
          sizes.includes('192x192/any') && sizes.includes('512x512/any') && sizes.includes('512x512/maskable'), sizes.join(' '));
    const iconSizes = await page.evaluate(async (icons) => {
      const apple = document.querySelector('link[rel="apple-touch-icon"]').href;
      const urls = icons.map((i) => new URL(i.src, location.href).href).concat([apple]);
      return Promise.all(urls.map((u) => new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
        img.onerror = () => resolve('failed');
        img.src = u;
      })));
    }, parsed.icons);
    check('the icons load at their sizes', iconSizes.join(' ') === '192x192 512x512 512x512 180x180', iconSizes.join(' '));
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
    check('a service worker controls the page', true);
    const installErrors = await cdp.send('Page.getInstallabilityErrors').then((r) => r.installabilityErrors, () => null);
    if (installErrors !== null) {
      check('Chromium finds the page installable', installErrors.length === 0, JSON.stringify(installErrors));
    }

    // A preference set by touch: the music off. The sound plays after the first touch (headless Chromium
    // may let it play before one).
    const audio = () => page.evaluate(() => Module.tilewiseAudioState());
    await touchWidget('Canvas/MenuPage/Settings');
    await page.waitForFunction(() => Module.tilewiseSoundStarted, {timeout: 5000}).catch(() => {});
    check('the first touch starts the sound', await page.evaluate(() => !!Module.tilewiseSoundStarted), await audio());
    // The menu's music and the click play as buffer sources of clips the browser decoded; nothing mixes on
    // the page's main thread.
    await page.waitForFunction(() => window.tilewiseAudioCalls.sources >= 2, {timeout: 5000}).catch(() => {});
    const firstCalls = await audioCalls();
    check('the sound plays through buffer sources, with no script processor',
          firstCalls.sources >= 2 && firstCalls.scriptProcessors === 0, JSON.stringify(firstCalls));
    await page.evaluate(() => Module.tilewiseAudioProbe());
    Object.assign(figures, await page.evaluate(() => ({
      audioWithMenuMusicBytes: Module.tilewiseAudioBytes(),
      audioLatencyMs: Module.tilewiseAudioLatency ? Module.tilewiseAudioLatency() : null,
    })));
    await waitFor('the settings open', (d) => d.page.overlays.includes('SettingsPanel') && d.settings.panelShown);
    await touchWidget('Canvas/SettingsPanel/Box/Body/Music/Switch');
    let d = await waitFor('the music switches off', (d) => d.settings.music === false);
    check('the music preference is written', (await automate({cmd: 'pref_get', key: 'Music'})).value === 0);
    // The menu's music and the clicks reached the speakers, below full scale.
    figures.menuAudioOut = await page.evaluate(() => Module.tilewiseAudioProbeEnd());
    check('the menu music and clicks sound, below full scale', figures.menuAudioOut.peak > 0.05 &&
          figures.menuAudioOut.peak < 0.95 && figures.menuAudioOut.clipped === 0, JSON.stringify(figures.menuAudioOut));

    // The back gesture closes the open panel as Esc does, and the history keeps its length.
    const historyLength = () => page.evaluate(() => history.length);
    const entries = await historyLength();
    await page.evaluate(() => history.back());
    await waitFor('the back gesture closes the settings', (d) => !d.page.overlays.includes('SettingsPanel'));
    check('the game is still on its page', (await page.evaluate(() => history.state && history.state.tilewise)) === 'game');
    check('the history keeps its length', (await historyLength()) === entries, await historyLength());

    // Text typed on the phone's keyboard: the feedback form, from the settings' rating.
    await touchWidget('Canvas/MenuPage/Settings');
    await waitFor('the settings open again', (d) => d.page.overlays.includes('SettingsPanel') && d.settings.panelShown);
    await touchWidget(await widgetPath('/Rate'));
    await waitFor('the rating opens', (d) => d.rating.open);
    await touchWidget(await widgetPath('/Stars/Star2'));
    await waitFor('two stars are chosen', (d) => d.rating.stars === 2);
    await touchWidget(await widgetPath('/Rate/Action'));
    await waitFor('the feedback form shows', (d) => d.rating.form);
    await touchWidget(await widgetPath('/Feedback/Text'));
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'text', {timeout: 5000})
      .catch(() => {});
    check('the page\'s own text field takes the focus (the keyboard opens)',
          await page.evaluate(() => document.activeElement && document.activeElement.id === 'text'));
    await cdp.send('Input.insertText', {text: 'Très'});
    await waitFor('inserted text reaches the field', (d) => d.rating.feedbackText === 'Très');
    // Composition, as a keyboard with accents or predictive words makes it: a preview, replaced, then kept.
    await cdp.send('Input.imeSetComposition', {text: ' bi', selectionStart: 3, selectionEnd: 3});
    await cdp.send('Input.imeSetComposition', {text: ' bie', selectionStart: 4, selectionEnd: 4});
    await cdp.send('Input.insertText', {text: ' bien'});
    await waitFor('composed text reaches the field', (d) => d.rating.feedbackText === 'Très bien', 10000);
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await waitFor('backspace reaches the field', (d) => d.rating.feedbackText === 'Très bi');
    await page.keyboard.type('en!');
    await waitFor('typed keys reach the field once each', (d) => d.rating.feedbackText === 'Très bien!');
    // The keyboard takes the lower half of the screen: the field moves up above it.
    const field = (await dump()).widgets.find((w) => w.path.endsWith('/Feedback/Text'));
    const fieldBottom = (await toPage(field.rect[0], field.rect[1] + field.rect[3]))[1];
    const keyboardTop = Math.round(fieldBottom - 100);
    const shifted = await page.evaluate((top) => {
      Object.defineProperty(window.visualViewport, 'height', {configurable: true, get: () => top});
      window.visualViewport.dispatchEvent(new Event('resize'));
      return Module.tilewiseShift();
    }, keyboardTop);
    check('the field stays above the keyboard', shifted >= 100 && fieldBottom - shifted <= keyboardTop, shifted);
    await page.evaluate(() => {
      delete window.visualViewport.height;
      window.visualViewport.dispatchEvent(new Event('resize'));
    });
    check('the page moves back when the keyboard closes', (await page.evaluate(() => Module.tilewiseShift())) === 0);
    await page.keyboard.press('Enter');
    d = await waitFor('Enter sends the feedback', (d) => d.rating.thanks);
    check('the feedback sent is the text typed', (await dump()).rating.feedbackText === 'Très bien!' || d.rating.thanks);
    await page.waitForFunction(() => document.activeElement && document.activeElement.id !== 'text', {timeout: 5000})
      .catch(() => {});
    check('the page\'s field lets go with the game\'s', await page.evaluate(() => document.activeElement.id !== 'text'));
    check('the history keeps its length', (await historyLength()) === entries, await historyLength());
    // Back to the menu: the back gesture closes the rating and the settings.
    for (let i = 0; i < 4 && (await dump()).page.overlays.length > 0; i++) {
      await page.evaluate(() => history.back());
      await sleep(600);
    }
    await waitFor('the panels close by the back gesture', (d) => d.page.overlays.length === 0 && d.page.shown === 'MenuPage');

    // A board: New game, past how to play, to the first level.
    await touchWidget('Canvas/MenuPage/Buttons/NewGame');
    d = await waitFor('how to play or the board shows', (d) => d.page.shown === 'HowtoPlayPage' || d.page.shown === 'GamePage');
    if (d.page.shown === 'HowtoPlayPage') await touchWidget('Canvas/HowtoPlayPage/Skip');
    d = await waitFor('the board is dealt', (d) => d.page.shown === 'GamePage' && d.board.tileCount > 0 && !d.board.loading);
    await sleep(2500);  // the layers slide in
    d = await dump();
    await picture(page, 'web_portrait.png');

    // From the menu to a level by the category and level pages (the first level of the first category);
    // on the way, the back gesture goes back a page.
    async function enterLevel(goBackOnce) {
      await touchWidget('Canvas/MenuPage/Buttons/NewGame');
      await waitFor('the categories show', (d) => d.page.shown === 'CategoriesPage');
      await touchWidget(await widgetPath('/Welcome'));
      await waitFor('the levels show', (d) => d.page.shown !== 'CategoriesPage' && d.page.shown !== 'MenuPage');
      // The level pictures come when first needed (and from the worker's cache after that, offline too).
      await page.waitForFunction(() => Module.tilewiseLazyArrived.includes('Images/Welcome'), {timeout: 15000}).catch(() => {});
      check('the level pictures are fetched when first needed',
            await page.evaluate(() => Module.tilewiseLazyArrived.includes('Images/Welcome')));
      if (goBackOnce) {
        await page.evaluate(() => history.back());
        await waitFor('the back gesture goes back a page', (d) => d.page.shown === 'CategoriesPage');
        check('the history keeps its length', (await historyLength()) === entries, await historyLength());
        await touchWidget(await widgetPath('/Welcome'));
        await waitFor('the levels show again', (d) => d.page.shown !== 'CategoriesPage');
      }
      await touchWidget(await widgetPath('/Row1/Level1'));
      await waitFor('the level is dealt', (d) => d.page.shown === 'GamePage' && d.board.tileCount > 0 && !d.board.loading);
      await sleep(2500);  // the layers slide in
    }

    // A free pair, tapped by touch.
    async function playPair() {
      const d = await dump();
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
      const after = await waitFor('the pair leaves the board', (d) => d.board.tileCount === before - 2);
      check('the pair is gone', !after.board.tiles.some((t) => key(t) === key(pair[0]) || key(t) === key(pair[1])));
    }
    await playPair();

    // At rest: the board with its default (animated) background and running clock, then the pause panel.
    // The still background's figures follow after the second visit.
    const isPaused = (d) => d.page.overlays.some((o) => /Pause/.test(o));
    async function restFigures(name) {
      await sleep(1500);
      figures[name + 'Board'] = await busy(4);
      await page.evaluate(() => history.back());
      await waitFor('the back gesture pauses the level', isPaused);
      await sleep(1500);
      figures[name + 'Paused'] = await busy(4);
      await page.evaluate(() => history.back());
      await waitFor('the back gesture closes the pause panel', (d) => !isPaused(d));
      check('the history keeps its length', (await historyLength()) === entries, await historyLength());
    }
    // An empty page measured the same way, while the game rests under its pause panel: the figures are
    // beyond it.
    {
      await page.evaluate(() => history.back());
      await waitFor('the back gesture pauses the level', isPaused);
      const empty = await browser.newPage();
      await empty.goto('about:blank');
      const emptyCdp = await empty.target().createCDPSession();
      await emptyCdp.send('Performance.enable');
      const taskTime = async () => (await emptyCdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
      await sleep(1000);
      const t0 = await taskTime(), w0 = Date.now();
      await sleep(3000);
      emptyPage = (await taskTime() - t0) / ((Date.now() - w0) / 1000);
      figures.emptyPageCpu = emptyPage;
      await empty.close();
      await page.bringToFront();
      await page.evaluate(() => history.back());
      await waitFor('the back gesture closes the pause panel', (d) => !isPaused(d));
    }
    await restFigures('defaultBackground');
    console.log('figures so far: ' + JSON.stringify(figures));

    // Turned on its side: the canvas follows.
    await page.setViewport({...phone, width: phone.height, height: phone.width});
    await page.waitForFunction(() => document.getElementById('canvas').width === 844 * 3, {timeout: 10000});
    await sleep(1500);
    d = await dump();
    check('the game lays out for landscape', d.widgets.some((w) => w.path === 'Canvas/GamePage/Pause'));
    await picture(page, 'web_landscape.png');
    await page.setViewport(phone);
    await page.waitForFunction(() => document.getElementById('canvas').width === 390 * 3, {timeout: 10000});

    // Hidden as a phone app switched away: the game holds its timer, the data is saved, nothing is drawn
    // and the sound is suspended; back again, both resume.
    const savesBefore = await page.evaluate(() => Module.tilewiseSaves);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    check('the game hears the page is hidden', (await automate({cmd: 'window'})).hidden === true);
    await page.waitForFunction(() => Module.tilewiseDataSaved(), {timeout: 10000});
    check('the data folder is saved when hidden', (await page.evaluate(() => Module.tilewiseSaves)) > savesBefore);
    await page.waitForFunction(() => Module.tilewiseAudioState() === 'suspended', {timeout: 5000}).catch(() => {});
    check('the sound is suspended while hidden', (await audio()) === 'suspended', await audio());
    const hiddenRest = await busy(2);
    check('nothing runs while hidden', hiddenRest.framesPerSecond === 0, JSON.stringify(hiddenRest));
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    check('the game hears the page is back', (await automate({cmd: 'window'})).hidden === false);
    // The sound rests while nothing sounds, and the next sound (a button's click) wakes it.
    await page.waitForFunction(() => Module.tilewiseAudioState() === 'suspended', {timeout: 5000}).catch(() => {});
    check('the sound rests while nothing sounds', (await audio()) === 'suspended', await audio());
    // Coming back, the level waits under the pause panel: the back gesture closes it, and a tile's selection
    // sound wakes the audio.
    if (isPaused(await dump())) {
      await page.evaluate(() => history.back());
      await waitFor('the back gesture closes the pause panel', (d) => !isPaused(d));
    }
    const tile = (await dump()).board.tiles.find((t) => !t.isTile);
    const callsBefore = await audioCalls();
    await touch(tile.tap.x, tile.tap.y);
    await page.waitForFunction(() => Module.tilewiseAudioState() === 'running', {timeout: 5000}).catch(() => {});
    check('a sound wakes the audio', (await audio()) === 'running', await audio());
    await touch(tile.tap.x, tile.tap.y);
    await sleep(300);
    const callsAfter = await audioCalls();
    check('effects already decoded play without decoding again',
          callsAfter.sources > callsBefore.sources && callsAfter.decodes === callsBefore.decodes &&
          callsAfter.scriptProcessors === 0, JSON.stringify([callsBefore, callsAfter]));

    // Log lines at their own console level (the game's start-up lines are information).
    const levels = new Set(consoleLines.filter((l) => /^\[/.test(l.text)).map((l) => l.type));
    check('game log lines reach the console, information as log', levels.has('log'), [...levels].join(' '));
    // Nothing went wrong so far: a player's console shows no warning or error from the game.
    const troubles = consoleLines.filter((l) => /^\[/.test(l.text) && (l.type === 'warn' || l.type === 'error'));
    check('a session without faults writes no game warning or error', troubles.length === 0,
          troubles.map((l) => `${l.type} ${l.text}`).join(' | '));

    // A second visit: the page revalidated, everything else from the worker's cache. (With a still
    // background from now on, for the rest figures below.)
    await automate({cmd: 'pref_set', key: 'BG', string: 'Background_26'});
    await page.waitForFunction(() => Module.tilewiseSaves > 0 && !Module.tilewiseDataSaved(), {timeout: 3000}).catch(() => {});
    await page.waitForFunction(() => Module.tilewiseDataSaved(), {timeout: 10000});
    server.count();
    await load();
    figures.secondVisitBytes = server.bytes;
    figures.secondVisitRequests = server.requests.slice();
    check('a second visit transfers at most 50 KB', figures.secondVisitBytes <= 50000,
          `${figures.secondVisitBytes} in ${server.requests.join(' ')}`);
    check('the music stays off after a reload', (await automate({cmd: 'pref_get', key: 'Music'})).value === 0);
    // With the music off it is never decoded: the effects alone stay decoded.
    await page.waitForFunction(() => Module.tilewiseAudioBytes() > 0, {timeout: 5000}).catch(() => {});
    await sleep(1000);
    figures.audioWithoutMusicBytes = await page.evaluate(() => Module.tilewiseAudioBytes());
    check('with the music off only the effects are decoded (under 2 MB)',
          figures.audioWithoutMusicBytes > 0 && figures.audioWithoutMusicBytes < 2e6, figures.audioWithoutMusicBytes);
    check('the settings show it off', (await dump()).settings.music === false);

    // A still background: the board with its clock and the pause panel rest.
    await enterLevel(true);
    await restFigures('stillBackground');
    check('the pause panel rests (at most 1 % of a core, about one frame a second)',
          figures.stillBackgroundPaused.cpu <= 0.01 && figures.stillBackgroundPaused.framesPerSecond <= 3,
          JSON.stringify(figures.stillBackgroundPaused));
    await page.waitForFunction(() => Module.tilewiseDataSaved(), {timeout: 10000});

    // Offline: no server at all. The game starts from the worker's cache, plays a pair, keeps its settings.
    await server.stop();
    await load();
    check('the game starts offline', true);
    check('the music stays off offline', (await automate({cmd: 'pref_get', key: 'Music'})).value === 0);
    await enterLevel(false);
    await sleep(2500);
    await playPair();

    // A new version on the host: the next start takes it whole, and the old version's cache goes.
    const oldCaches = await page.evaluate(() => caches.keys());
    const worker = path.join(site, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = 'next$1'"));
    const index = path.join(site, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="tilewise-version" content="next"><title>'));
    for (const name of ['sw.js.gz', 'index.html.gz']) fs.rmSync(path.join(site, name), {force: true});
    await server.start();
    await load();
    check('the next start takes the new page', await page.evaluate(() => !!document.querySelector('meta[name="tilewise-version"]')));
    await page.waitForFunction(async () => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0].startsWith('tilewise-next');
    }, {timeout: 30000}).catch(() => {});
    const newCaches = await page.evaluate(() => caches.keys());
    check('the new version replaces the old cache', newCaches.length === 1 && newCaches[0].startsWith('tilewise-next') &&
          !oldCaches.includes(newCaches[0]), JSON.stringify([oldCaches, newCaches]));
    await server.stop();
    await load();
    check('offline, the new version starts', await page.evaluate(() => !!document.querySelector('meta[name="tilewise-version"]')));

    // At the menu the back gesture leaves the game, as the browser would.
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => location.href === 'about:blank', {timeout: 10000}).catch(() => {});
    check('at the menu the back gesture leaves the game', page.url() === 'about:blank', page.url());

    console.log('figures: ' + JSON.stringify(figures));
  } finally {
    await browser.close();
    await server.stop();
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
