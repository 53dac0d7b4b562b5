// Plays the browser build of Skorrwind in Debian's Chromium, headless: loads the page as a phone
// would, taps through the start screen and the tutorial into a run, drags the rocket with touch,
// checks the picture, plays the run to its end and sees the progress survive a reload (PLAY then
// leads through the booster selection into a second run); counts the frames of a run with the
// opponents at their cap; checks a high-density desktop screen. Then the same game as the native
// build: the shipped demos and the journey give the native summary, a recording made in the page
// replays natively to the page's summary, and a native recording replays in the page to its own.
// scripts/test-web runs it with node's test runner. The buttons are tapped where the scene data
// places them (layout.mjs).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {after, before, describe, test} from 'node:test';

import puppeteer from 'puppeteer-core';

import {SceneLayout} from './layout.mjs';
import {
  countPixels, densestSpot, gameView, isDarkBackground, isFuelFill, isGoldText, isPauseCyan, isRocketRed, readPixels,
} from './pixels.mjs';
import {serveFolder} from './server.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.join(root, 'build/web');
const output = path.join(root, 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// The native game whose sessions the page's must match (scripts/build makes it).
const nativeGame = process.env.SKORRWIND_NATIVE_GAME || path.join(root, 'build/release/skorrwind');
// The headless game's window: the page shows the game at the same size, so that the scripts' points
// fall on the same pixels.
const headlessSized = {width: 540, height: 960, hasTouch: false, isMobile: false, deviceScaleFactor: 1};
const phone = {width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1};
// A desktop screen of two pixels per point, drawn through WebGL (SwiftShader here).
const sharpDesktop = {width: 1280, height: 720, hasTouch: false, isMobile: false, deviceScaleFactor: 2};
// How long a run may last before the fuel is gone. The test's rocket idles after its drag and is
// hit now and then (its runs have ended after 25 to 50 s); a run without a single hit burns the
// tank down in a few minutes.
const runSeconds = 300;

const home = SceneLayout.forScene(root, 'Startscreen');
const run = SceneLayout.forScene(root, 'RocketScene');
const boosters = SceneLayout.forScene(root, 'BoosterSelection');
const tutorialPages = ['UI/Tutorial1', 'UI/Tutorial2', 'UI/Tutorial3', 'UI/Tutorial4', 'UI/Tutorial5'];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const report = (text) => console.log(`page-test: ${text}`);

let server;
let browser;
let profile;

// A page of its own in front: the pages an earlier test left are closed, since in a browser of
// several pages the one in front has the focus, and a page of the game that loses it pauses.
async function openPage(viewport, query = '') {
  for (const open of await browser.pages()) await open.close();
  const page = await browser.newPage();
  await page.bringToFront();
  page.messages = [];
  page.on('console', (message) => page.messages.push(message.text()));
  page.on('pageerror', (error) => page.messages.push(`page error: ${error.message}`));
  // The vibrations the game asks for, kept where the test reads them.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
  });
  await page.setViewport(viewport);
  page.address = server.url + query;
  return page;
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => typeof Module === 'object' && Module.frameCount && Module.frameCount() > 0,
      {timeout: 30000, polling: 20});
}

async function frameCount(page) {
  return page.evaluate(() => Module.frameCount());
}

// The game's own account of the session: the fields of its --summary.
async function summary(page) {
  return page.evaluate(() => Module.summary());
}

async function waitForSummary(page, what, holds, seconds) {
  const deadline = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < deadline) {
    last = await summary(page);
    if (holds(last)) return last;
    await sleep(250);
  }
  assert.fail(`${what} did not come within ${seconds} s; the game says ${JSON.stringify(last)}; ` +
      `the page's last words: ${JSON.stringify(page.messages.slice(-5))}`);
}

// The screenshot's pixels with the game view (the 9:16 picture inside the canvas) found.
async function look(page, name) {
  const png = await page.screenshot({path: path.join(output, `${name}.png`)});
  const rect = await page.$eval('#canvas', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
  const pixels = await readPixels(page, png);
  return {pixels, canvas: rect, view: gameView(rect)};
}

// Screenshots are taken in device pixels; the page's areas are in points.
function inPixels(area, viewport) {
  const s = viewport.deviceScaleFactor;
  return {x: area.x * s, y: area.y * s, width: area.width * s, height: area.height * s};
}

function countIn(shot, area, matches, viewport = phone) {
  return countPixels(shot.pixels, inPixels(area, viewport), matches).count;
}

// Where the rocket is: the middle of its red paint, in page points, or null when none is seen.
function rocketPosition(shot, viewport = phone) {
  const {view} = shot;
  // Below the HUD and clear of the edges, where the damage flash tints the screen.
  const area = {x: view.x + view.width * 0.08, y: view.y + view.height * 0.12,
    width: view.width * 0.84, height: view.height * 0.8};
  const s = viewport.deviceScaleFactor;
  // The rocket's paint, not the red of a laser gate's beam nearby: the rocket is about a tenth of
  // the view wide.
  const red = densestSpot(shot.pixels, inPixels(area, viewport), isRocketRed, view.width * 0.04 * s,
      view.width * 0.08 * s);
  return red.count < 20 * s * s ? null : {x: red.meanX / s, y: red.meanY / s, count: red.count};
}

async function tap(page, layout, element, view) {
  const at = layout.centreOnPage(element, view);
  await page.touchscreen.tap(at.x, at.y);
}

// Moves the finger that is down from one point to another.
async function moveFinger(page, from, to, steps = 20) {
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(25);
  }
}

// Hides the tab behind another one for a moment: the game hears it as the application pausing.
async function hideForAMoment(page) {
  const other = await browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  await sleep(500);
  await page.bringToFront();
  await other.close();
}

// The save file as the browser keeps it, {text, time}: the game's /save folder is an IndexedDB
// database, one record per file.
async function storedSave(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/save');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/skorrwind.save');
      get.onerror = () => reject(get.error);
      get.onsuccess = () => resolve(get.result ?
        {text: new TextDecoder().decode(get.result.contents), time: get.result.timestamp.getTime()} : null);
    };
  }));
}

function savedNumber(save, key) {
  const entry = JSON.parse(save.text).intSaveData.list.find((item) => item.Key === key);
  assert.ok(entry, `the save has no ${key}`);
  return entry.Value;
}

const savedFirstPlayed = (save) => JSON.parse(save.text).firstPlayed;

// The share of an area's pixels that are black (a bar the game left undrawn).
function blackShare(shot, area, viewport = phone) {
  const black = countIn(shot, area, (r, g, b) => r + g + b < 24, viewport);
  return black / Math.max(1, area.width * area.height * viewport.deviceScaleFactor ** 2);
}

// Frame times as the page sees them, for `seconds`: the frame rate and the longest gap.
async function frameTimes(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const start = performance.now();
    let last = start;
    let worst = 0;
    let frames = 0;
    const step = (now) => {
      worst = Math.max(worst, now - last);
      last = now;
      ++frames;
      if (now - start < ms) requestAnimationFrame(step);
      else resolve({fps: (frames * 1000) / (now - start), worstMs: worst});
    };
    requestAnimationFrame((now) => { last = now; requestAnimationFrame(step); });
  }), seconds * 1000);
}

// The PNG's width and height, from its header.
function pngSize(file) {
  const bytes = fs.readFileSync(file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// Serves the build and starts headless Chromium on a profile of its own.
async function openBrowser() {
  server = await serveFolder(site);
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skorrwind-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({executablePath: chromium, headless: true, args, ignoreDefaultArgs: false});
}

describe('the browser build', () => {
  before(async () => {
    assert.ok(fs.existsSync(path.join(site, 'index.html')), 'build/web/ has no page: run scripts/build-web');
    fs.mkdirSync(output, {recursive: true});
    await openBrowser();
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
    if (profile) fs.rmSync(profile, {recursive: true, force: true});
  });

  let page;
  let view;
  let runShot;

  test('loads on a phone and shows the start screen within seconds', async () => {
    page = await openPage(phone);
    const started = Date.now();
    await page.goto(page.address, {waitUntil: 'load'});
    await waitForFirstFrame(page);
    const seconds = (Date.now() - started) / 1000;
    report(`first frame ${seconds.toFixed(1)} s after the page was asked for`);
    assert.ok(seconds < 10, `the first frame came after ${seconds} s`);
    assert.ok(await page.$eval('#loading', (el) => el.classList.contains('done')), 'the loading screen stays');
    assert.equal(await storedSave(page), null, 'a fresh browser should start without a save');
    assert.equal((await summary(page)).scene, 'Startscreen');
    await sleep(1000);
    const shot = await look(page, 'phone-home');
    ({view} = shot);
    assert.deepEqual([shot.canvas.width, shot.canvas.height], [phone.width, phone.height]);
    assert.ok(countIn(shot, home.areaOnPage('UI/Main/Title', view), isGoldText) > 300, 'no gold title');
    assert.ok(countIn(shot, home.areaOnPage('UI/Main/Quit', view), isPauseCyan) < 50,
        'a quit button on a page, which cannot close');
    assert.ok(countIn(shot, home.areaOnPage('UI/Main/Settings', view), isPauseCyan) > 100, 'no settings button');
  });

  test('a new player taps PLAY, pages through the tutorial and lands in a run', async () => {
    const titleBefore = countIn(await look(page, 'phone-home'), home.areaOnPage('UI/Main/Title', view), isGoldText);
    await tap(page, home, 'UI/Main/Play', view);
    await sleep(700);
    const tutorial = await look(page, 'phone-tutorial');
    assert.ok(countIn(tutorial, home.areaOnPage('UI/Tutorial1/Title', view), isGoldText) > 150,
        'PLAY did not open the tutorial\'s first page');
    assert.ok(countIn(tutorial, home.areaOnPage('UI/Main/Title', view), isGoldText) < titleBefore / 4,
        'the tutorial does not cover the start screen');
    for (const tutorialPage of tutorialPages) {
      assert.equal((await summary(page)).scene, 'Startscreen', `the run began before ${tutorialPage}`);
      await tap(page, home, `${tutorialPage}/Next`, view);
      await sleep(700);
    }
    const started = await waitForSummary(page, 'the run', (s) => s.scene === 'RocketScene', 20);
    assert.deepEqual(started.scenes, ['Startscreen', 'RocketScene']);
  });

  test('fills the phone screen with the run and its HUD', async () => {
    await sleep(4000);  // past the countdown
    runShot = await look(page, 'phone-run');
    const {pixels} = runShot;
    assert.ok(countIn(runShot, run.areaOnPage('HUD/Hud/Pause', view), isPauseCyan) > 100,
        'no pause button in the top right corner');
    assert.ok(countIn(runShot, run.areaOnPage('HUD/Hud/FuelBar', view), isFuelFill) > 300, 'no fuel bar');
    const sky = countPixels(pixels, view, isDarkBackground);
    assert.ok(sky.count > view.width * view.height * 0.3, 'the view is not mostly the dark sky of space');
    assert.ok(rocketPosition(runShot), 'no rocket seen');
  });

  test('drags the rocket with touch', async () => {
    // The field is live: a laser gate the rocket meets freezes the controls for 1.5 s, and the
    // rocket then stays where it is. A drag that a freeze cut short is made again after it.
    let rocket = rocketPosition(runShot);
    // Near the finger: within a tenth of the view's width.
    const reached = (at, finger) => at && Math.abs(at.x - finger.x) < view.width * 0.1;
    let atLeft;
    let atRight;
    for (let attempt = 1; ; ++attempt) {
      const freezesBefore = (await summary(page)).freezes;
      const left = {x: view.x + view.width * 0.2, y: rocket.y};
      await page.touchscreen.touchStart(rocket.x, rocket.y);
      await moveFinger(page, rocket, left);
      await sleep(400);
      atLeft = rocketPosition(await look(page, 'phone-drag-left'));
      const right = {x: view.x + view.width * 0.8, y: rocket.y};
      await moveFinger(page, left, right, 30);
      await sleep(400);
      atRight = rocketPosition(await look(page, 'phone-drag-right'));
      await page.touchscreen.touchEnd();
      report(`rocket at x ${rocket.x.toFixed(0)}, dragged to ${atLeft?.x.toFixed(0)} and ${atRight?.x.toFixed(0)}`);
      const followed = reached(atLeft, left) && reached(atRight, right);
      if (followed || attempt === 3 || (await summary(page)).freezes === freezesBefore) break;
      report('a laser gate froze the controls during the drag: dragging again after the freeze');
      await sleep(2000);
      rocket = rocketPosition(await look(page, 'phone-drag-again')) ?? rocket;
    }
    assert.ok(reached(atLeft, {x: view.x + view.width * 0.2}), 'the rocket did not follow the finger left');
    assert.ok(reached(atRight, {x: view.x + view.width * 0.8}), 'the rocket did not follow the finger right');
  });

  test('keeps the progress of a finished run across a reload', async () => {
    const ended = await waitForSummary(page, 'the end of the run', (s) => s.gameOver === true, runSeconds);
    const title = run.areaOnPage('HUD/GameOverPanel/Panel/Title', view);
    let shot;
    for (let tries = 0; tries < 20; ++tries) {
      shot = await look(page, 'phone-game-over');
      if (countIn(shot, title, isGoldText) > 150) break;
      await sleep(500);
    }
    assert.ok(countIn(shot, title, isGoldText) > 150, 'no game-over title');
    await tap(page, run, 'HUD/GameOverPanel/Panel/Menu', view);
    await waitForSummary(page, 'the start screen', (s) => s.scene === 'Startscreen', 20);
    // Outside a run, going to the background saves.
    const stored = await page.evaluate(() => Module.storedSaves);
    await hideForAMoment(page);
    await page.waitForFunction((before) => Module.storedSaves > before, {timeout: 10000}, stored);
    const first = await storedSave(page);
    assert.ok(first, 'nothing was stored');
    assert.equal(savedFirstPlayed(first), false, 'the finished tutorial was not saved');
    assert.equal(savedNumber(first, 'deaths'), 1);
    assert.equal(savedNumber(first, 'currentMoney'), ended.money);
    assert.ok(savedNumber(first, 'totalDistance') > 0);

    page.messages = [];
    await page.reload({waitUntil: 'load'});
    await waitForFirstFrame(page);
    const reloaded = await summary(page);
    assert.equal(reloaded.scene, 'Startscreen');
    assert.equal(reloaded.money, ended.money, 'the coins of the first session are not there');
    // The tutorial is over for this player: PLAY leads to the booster selection.
    await sleep(500);
    await tap(page, home, 'UI/Main/Play', view);
    await waitForSummary(page, 'the booster selection', (s) => s.scene === 'BoosterSelection', 20);
    await look(page, 'phone-boosters');

    // Reloading quits the game, which saves once more as the page goes: what it saves is what it
    // read back, the tutorial done and the one run counted.
    await page.reload({waitUntil: 'load'});
    await waitForFirstFrame(page);
    const atQuit = await storedSave(page);
    assert.ok(atQuit.time > first.time, 'nothing was stored as the page closed');
    assert.equal(savedFirstPlayed(atQuit), false);
    assert.equal(savedNumber(atQuit, 'deaths'), 1);
    assert.equal(savedNumber(atQuit, 'currentMoney'), ended.money);

    // And the loop goes round: PLAY, the booster selection's start, a run.
    await sleep(500);
    await tap(page, home, 'UI/Main/Play', view);
    await waitForSummary(page, 'the booster selection', (s) => s.scene === 'BoosterSelection', 20);
    await sleep(500);
    await tap(page, boosters, 'UI/Boosters/Start', view);
    const again = await waitForSummary(page, 'the second run', (s) => s.scene === 'RocketScene', 20);
    assert.deepEqual(again.scenes, ['Startscreen', 'BoosterSelection', 'RocketScene']);
    const problems = page.messages.filter((m) => /error|not saved|abort/i.test(m));
    assert.deepEqual(problems, []);
  });

  test('runs smoothly with the opponents at their cap: frames counted over 10 s', async () => {
    // The shipped opponents demo whips the weight through UFOs and jellies from the start of a run.
    const busy = await openPage(phone, '?scene=RocketScene&seed=1&input=opponents-demo');
    await busy.goto(busy.address, {waitUntil: 'load'});
    await waitForFirstFrame(busy);
    const capped = await waitForSummary(busy, 'the opponents\' cap',
        (s) => s.opponentsCap > 0 && s.opponents >= s.opponentsCap, 90);
    const first = await frameCount(busy);
    const started = Date.now();
    let secondsAtCap = 0;
    for (let second = 0; second < 10; ++second) {
      await sleep(1000);
      const s = await summary(busy);
      if (s.opponents >= s.opponentsCap) ++secondsAtCap;
    }
    const frames = (await frameCount(busy)) - first;
    const fps = frames / ((Date.now() - started) / 1000);
    const renderer = await busy.evaluate(() => Module.renderer);
    report(`${frames} frames in 10 s with ${capped.opponents} of ${capped.opponentsCap} opponents ` +
        `(at the cap ${secondsAtCap} of the 10 samples): ${fps.toFixed(1)} frames per second (${renderer} renderer)`);
    await look(busy, 'phone-opponents');
    // A frozen or crawling game fails here; the speed itself is measured, not required of this machine.
    assert.ok(fps > 10, `only ${fps.toFixed(1)} frames per second`);
  });

  test('draws a high-density desktop screen at its full resolution, edge to edge, following the mouse', async () => {
    const wide = await openPage(sharpDesktop, '?scene=RocketScene&renderer=webgl');
    await wide.goto(wide.address, {waitUntil: 'load'});
    await waitForFirstFrame(wide);
    await sleep(4000);
    const shot = await look(wide, 'desktop-sharp');
    const {canvas, view: wideView} = shot;
    const backing = await wide.$eval('#canvas', (c) => [c.width, c.height]);
    report(`desktop canvas ${canvas.width.toFixed(0)} x ${canvas.height} points, drawn at ${backing.join(' x ')} pixels`);
    assert.deepEqual(backing, [Math.floor(canvas.width * 2), canvas.height * 2], 'not two pixels per point');
    assert.deepEqual([canvas.width, canvas.height], [sharpDesktop.width, sharpDesktop.height], 'the canvas does not fill the page');
    const side = {x: 0, y: 0, width: wideView.x - 2, height: sharpDesktop.height};
    assert.ok(blackShare(shot, side, sharpDesktop) < 0.01, 'the sides are black');
    // The HUD stands where the layout puts it, over the whole view, not in a corner of it.
    assert.ok(countIn(shot, run.areaOnPage('HUD/Hud/Pause', wideView), isPauseCyan, sharpDesktop) > 400,
        'no pause button in the top right corner');
    const rocket = rocketPosition(shot, sharpDesktop);
    assert.ok(rocket, 'no rocket seen');
    // Within the play field, which the rocket cannot leave.
    const target = {x: wideView.x + wideView.width * 0.75, y: rocket.y};
    await wide.mouse.move(rocket.x, rocket.y);
    await wide.mouse.down();
    await wide.mouse.move(target.x, target.y, {steps: 20});
    await sleep(600);
    const moved = rocketPosition(await look(wide, 'desktop-sharp-drag'), sharpDesktop);
    await wide.mouse.up();
    report(`rocket at x ${rocket.x.toFixed(0)}, mouse to ${target.x.toFixed(0)}, rocket to ${moved?.x.toFixed(0)}`);
    // The rocket stays under the pointer: mouse points are mapped to the pixels drawn.
    assert.ok(moved && Math.abs(moved.x - target.x) < wideView.width * 0.08, 'the rocket did not follow the mouse');
  });
  test("installs as an app: the manifest, its icons and the page's link to it", async () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Skorrwind');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12);
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
    assert.equal(manifest.orientation, 'portrait');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    for (const [size, purpose] of [[192, 'any'], [512, 'any'], [512, 'maskable']]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` && i.purpose === purpose);
      assert.ok(icon, `no ${purpose} icon of ${size} px`);
      assert.deepEqual(pngSize(path.join(site, icon.src)), [size, size], icon.src);
    }
    const home = await openPage(phone);
    await home.goto(home.address, {waitUntil: 'load'});
    assert.equal(await home.$eval('link[rel=manifest]', (l) => l.getAttribute('href')), 'manifest.webmanifest');
    const worker = fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8');
    for (const file of fs.readdirSync(site).filter((f) => f !== 'service-worker.js'))
      assert.ok(worker.includes(`"${file}"`), `the service worker does not keep ${file}`);
    const version = /VERSION = '([0-9a-f]{16})'/.exec(worker);
    assert.ok(version, 'the service worker has no version');
    report(`service worker version ${version[1]}`);
  });

  test('starts offline after a visit, and plays a run there', async () => {
    const visit = await openPage(phone);
    await visit.goto(visit.address, {waitUntil: 'load'});
    await visit.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await waitForFirstFrame(visit);
    await visit.setOfflineMode(true);
    await visit.reload({waitUntil: 'load'});
    await waitForFirstFrame(visit);
    await sleep(1000);
    const shot = await look(visit, 'phone-offline');
    assert.equal((await summary(visit)).scene, 'Startscreen');
    assert.ok(countIn(shot, home.areaOnPage('UI/Main/Title', shot.view), isGoldText) > 300, 'no start screen offline');
    await visit.goto(visit.address + '?scene=RocketScene&seed=1&input=opponents-demo', {waitUntil: 'load'});
    await waitForFirstFrame(visit);
    await waitForSummary(visit, 'a run offline', (s) => s.scene === 'RocketScene' && s.distance > 0, 30);
    await look(visit, 'phone-offline-run');
    await visit.setOfflineMode(false);
  });

  test('fills the screen: no black bars on a tall phone or a landscape tablet', async () => {
    const tablet = {width: 1024, height: 768, hasTouch: true, isMobile: true, deviceScaleFactor: 1};
    for (const [name, viewport] of [['phone', phone], ['tablet', tablet]]) {
      for (const query of ['', '?scene=RocketScene']) {
        const screen = await openPage(viewport, query);
        await screen.goto(screen.address, {waitUntil: 'load'});
        await waitForFirstFrame(screen);
        await sleep(4000);
        const shot = await look(screen, `bars-${name}${query ? '-run' : '-home'}`);
        const v = shot.view;
        const bars = v.x > 1 ?
          [{x: 0, y: 0, width: v.x - 1, height: viewport.height}, {x: v.x + v.width + 1, y: 0, width: v.x - 1, height: viewport.height}] :
          [{x: 0, y: 0, width: viewport.width, height: v.y - 1}, {x: 0, y: v.y + v.height + 1, width: viewport.width, height: v.y - 1}];
        for (const bar of bars) {
          const share = blackShare(shot, bar, viewport);
          assert.ok(share < 0.01, `${name} ${query || 'start screen'}: ${(share * 100).toFixed(1)} % of a bar is black`);
        }
      }
    }
  });

  test('quits where a browser cannot close: back to the start screen, DELETE SAVE a new game, frames go on', async () => {
    const game = await openPage(phone, '?scene=RocketScene');
    await game.goto(game.address, {waitUntil: 'load'});
    await waitForFirstFrame(game);
    const shot = await look(game, 'phone-countdown');
    await tap(game, run, 'HUD/Hud/Pause', shot.view);  // during the countdown
    await sleep(500);
    await tap(game, run, 'HUD/PausePanel/Panel/Quit', shot.view);
    await waitForSummary(game, 'the start screen after the power button', (s) => s.scene === 'Startscreen', 20);
    const framesAtHome = await frameCount(game);
    await sleep(1000);
    assert.ok(await frameCount(game) > framesAtHome + 10, 'no frames after the power button');
    assert.ok(await storedSave(game), 'the power button saved nothing');
    // Where the native game's quit button is, nothing is.
    await tap(game, home, 'UI/Main/Quit', shot.view);
    await sleep(1000);
    assert.equal((await summary(game)).scene, 'Startscreen');
    assert.ok(await frameCount(game) > framesAtHome + 20, 'no frames after a press on the quit button\'s place');

    await tap(game, home, 'UI/Main/Settings', shot.view);
    await sleep(500);
    await look(game, 'phone-settings');
    await tap(game, home, 'UI/Settings/DeleteSave', shot.view);
    await sleep(500);
    const reloaded = game.waitForNavigation({waitUntil: 'load'});
    await tap(game, home, 'UI/ConfirmDelete/Panel/Delete', shot.view);
    await reloaded;
    await waitForFirstFrame(game);
    const fresh = await summary(game);
    assert.equal(fresh.scene, 'RocketScene', 'the page opens what its address asks for again');
    assert.equal(fresh.money, 0);
    assert.equal(await storedSave(game), null, 'the deleted save came back');
    const framesAfter = await frameCount(game);
    await sleep(1000);
    assert.ok(await frameCount(game) > framesAfter + 10, 'no frames after DELETE SAVE');
  });

  test('phone speed: the opponents at their cap with the processor slowed 6x and 10x, first frame over 4G', async () => {
    for (const rate of [6, 10]) {
      const context = await browser.createBrowserContext();
      const slow = await context.newPage();
      slow.messages = [];
      await slow.setViewport(phone);
      const cdp = await slow.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', {rate});
      if (rate === 6) {
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions',
            {offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8});
      }
      const started = Date.now();
      await slow.goto(server.url + '?scene=RocketScene&seed=1&input=opponents-demo', {waitUntil: 'load', timeout: 120000});
      await slow.waitForFunction(() => typeof Module === 'object' && Module.frameCount && Module.frameCount() > 0,
          {timeout: 120000, polling: 20});
      const firstFrame = (Date.now() - started) / 1000;
      await waitForSummary(slow, 'the opponents\' cap', (s) => s.opponentsCap > 0 && s.opponents >= s.opponentsCap, 240);
      const times = await frameTimes(slow, 10);
      report(`processor slowed ${rate}x${rate === 6 ? ', 4G link (9 Mbit/s, 150 ms)' : ''}: first frame ` +
          `${firstFrame.toFixed(1)} s, ${times.fps.toFixed(1)} fps with the opponents at their cap, ` +
          `worst frame ${times.worstMs.toFixed(0)} ms`);
      await context.close();
      assert.ok(times.fps > 5, `only ${times.fps.toFixed(1)} frames per second`);
    }
    let gzipped = 0;
    for (const file of ['skorrwind.wasm', 'skorrwind.data', 'skorrwind.js'])
      gzipped += zlib.gzipSync(fs.readFileSync(path.join(site, file)), {level: 9}).length;
    report(`.wasm + .data + .js: ${(gzipped / 1e6).toFixed(2)} MB gzipped`);
  });
});

// The fields of a summary that are the machine's own timings, left out of comparisons.
function withoutTimings(summary) {
  const {wallSeconds, worstFrameMs, allocationsPerFrame, ...rest} = summary;
  return rest;
}

// Plays a session with the native game, headless, from a fresh data directory: its summary.
function nativeSession(args) {
  assert.ok(fs.existsSync(nativeGame), `${nativeGame} is missing: run scripts/build`);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'skorrwind-native-'));
  try {
    // A replay keeps the recorded save in a directory of its own.
    const dataArgs = args.includes('--replay') ? [] : ['--data-dir', data];
    const out = execFileSync(nativeGame, ['--headless', '--summary', '--log-level', 'off', ...dataArgs, ...args],
        {encoding: 'utf8', env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'}});
    return JSON.parse(out.trim().split('\n').pop());
  } finally {
    fs.rmSync(data, {recursive: true, force: true});
  }
}

// Plays a session in a page of the headless game's size, in a browser context of its own (no save
// from an earlier session): the summary the page writes as one console line at the end.
let sessionContext = null;
async function pageSession(query, {replay = null, seconds, viewport = headlessSized}) {
  for (const open of await browser.pages()) await open.close();
  if (sessionContext) await sessionContext.close();
  sessionContext = await browser.createBrowserContext();
  const page = await sessionContext.newPage();
  await page.bringToFront();
  page.messages = [];
  page.on('console', (message) => page.messages.push(message.text()));
  page.on('pageerror', (error) => page.messages.push(`page error: ${error.message}`));
  await page.setViewport(viewport);
  page.address = server.url;
  if (replay !== null) await page.evaluateOnNewDocument((text) => { window.skorrwindReplay = text; }, replay);
  await page.goto(page.address + query, {waitUntil: 'load'});
  const deadline = Date.now() + (seconds * 4 + 60) * 1000;
  for (;;) {
    const line = page.messages.find((m) => m.startsWith('{"scene":'));
    if (line) return {page, summary: JSON.parse(line)};
    assert.ok(Date.now() < deadline, `no summary from ${query} within ${seconds * 4 + 60} s; ` +
        `the page's last words: ${JSON.stringify(page.messages.slice(-5))}`);
    await sleep(500);
  }
}

describe('the same game as the native build', () => {
  before(async () => {
    await openBrowser();
  });

  after(async () => {
    if (sessionContext) await sessionContext.close();
    sessionContext = null;
    if (browser) await browser.close();
    if (server) server.close();
    if (profile) fs.rmSync(profile, {recursive: true, force: true});
  });

  // Each demo in the run to its end (the fuel runs out within 115 s), stepped 1/60 s a frame; the
  // journey to its own end.
  const demoSeconds = 120;
  for (const demo of ['drag-demo', 'swing-demo', 'opponents-demo', 'powerups-demo']) {
    test(`${demo}: the page's summary is the native one`, async () => {
      const native = nativeSession(['--scene', 'RocketScene', '--seed', '1', '--input',
        path.join(root, `assets/input/${demo}.json`), '--seconds', String(demoSeconds)]);
      const {summary} = await pageSession(`?scene=RocketScene&seed=1&input=${demo}&seconds=${demoSeconds}&summary=1`,
          {seconds: demoSeconds});
      report(`${demo}: ${summary.frames} frames, distance ${summary.distance}, fuel ${summary.fuel}, ` +
          `coins ${summary.coinsCollected}`);
      assert.deepEqual(withoutTimings(summary), withoutTimings(native));
    });
  }

  test('journey: a new player\'s whole loop gives the native summary', async () => {
    const native = nativeSession(['--seed', '1', '--input', path.join(root, 'assets/input/journey.json')]);
    // The journey ends with the quit button, which a page cannot obey (it goes back to the start
    // screen): the page stops at the frame where the native game quit.
    const {summary} = await pageSession(`?seed=1&input=journey&seconds=400&frames=${native.frames}&summary=1`,
        {seconds: 400});
    report(`journey: ${summary.frames} frames, money ${summary.money}, runs ${summary.runs}`);
    assert.deepEqual(withoutTimings(summary), withoutTimings(native));
  });

  // The play field and the rules do not depend on the screen, only the layout around them: a
  // seeded run plays the same on a phone of three pixels a point, a 4:3 screen and a wide desktop
  // one as in the headless game's window.
  const otherPages = [
    {name: '390 x 844 at 3x', width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3},
    {name: '1024 x 768', width: 1024, height: 768, hasTouch: false, isMobile: false, deviceScaleFactor: 1},
    {name: '1920 x 1080', width: 1920, height: 1080, hasTouch: false, isMobile: false, deviceScaleFactor: 1},
  ];
  test('drag-demo: pages of other sizes and densities give the native summary', async () => {
    const seconds = 30;
    const native = nativeSession(['--scene', 'RocketScene', '--seed', '1', '--input',
      path.join(root, 'assets/input/drag-demo.json'), '--seconds', String(seconds)]);
    const parted = [];
    for (const viewport of otherPages) {
      const {summary} = await pageSession(`?scene=RocketScene&seed=1&input=drag-demo&seconds=${seconds}&summary=1`,
          {seconds, viewport});
      report(`drag-demo on ${viewport.name}: ${summary.frames} frames, distance ${summary.distance}, ` +
          `fuel ${summary.fuel}, coins ${summary.coinsCollected}`);
      const keys = new Set([...Object.keys(withoutTimings(native)), ...Object.keys(withoutTimings(summary))]);
      const differing = [...keys].filter((key) => JSON.stringify(summary[key]) !== JSON.stringify(native[key]));
      if (differing.length > 0) parted.push(`${viewport.name}: ${differing.join(', ')}`);
    }
    assert.deepEqual(parted, [], `summaries that differ from the native one (${JSON.stringify(withoutTimings(native))})`);
  });

  test('a recording made in the page replays natively to the page\'s summary', async () => {
    const seconds = 30;
    const {page, summary} = await pageSession(
        `?scene=RocketScene&seed=1&input=opponents-demo&seconds=${seconds}&summary=1&record=1`, {seconds});
    const recording = await page.evaluate(() => Module.recording());
    assert.ok(recording, 'the page kept no recording');
    assert.ok(await page.$('#recording'), 'the page offers no link to the recording');
    const file = path.join(output, 'page-recording.json');
    fs.writeFileSync(file, recording);
    const replayed = nativeSession(['--replay', file]);
    assert.deepEqual(withoutTimings(replayed), withoutTimings(summary));
  });

  test('a native recording replays in the page to the native summary', async () => {
    const seconds = 30;
    const file = path.join(output, 'native-recording.json');
    const native = nativeSession(['--scene', 'RocketScene', '--seed', '1', '--input',
      path.join(root, 'assets/input/swing-demo.json'), '--seconds', String(seconds), '--record', file]);
    const {summary} = await pageSession('?replay=1&summary=1', {replay: fs.readFileSync(file, 'utf8'), seconds});
    assert.deepEqual(withoutTimings(summary), withoutTimings(native));
  });
});

