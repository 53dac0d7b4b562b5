// Plays the browser build of Skorrwind in Debian's Chromium, headless: loads the page as a phone
// would, drags the rocket with touch, checks the picture, and plays until the fuel runs out to
// see the progress survive a reload. scripts/test-web runs it with node's test runner.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import puppeteer from 'puppeteer-core';

import {
  countPixels, gameView, isDarkBackground, isGoldText, isPauseCyan, isRocketRed, readPixels,
} from './pixels.mjs';
import {serveFolder} from './server.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.join(root, 'build/web');
const output = path.join(root, 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = {width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1};
const desktop = {width: 1280, height: 720, hasTouch: false, isMobile: false, deviceScaleFactor: 1};
// How long a run lasts at most before the fuel is gone (about 45 s when nothing refuels it).
const runSeconds = 120;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const report = (text) => console.log(`page-test: ${text}`);

let server;
let browser;
let profile;

async function openPage(viewport) {
  const page = await browser.newPage();
  page.messages = [];
  page.on('console', (message) => page.messages.push(message.text()));
  page.on('pageerror', (error) => page.messages.push(`page error: ${error.message}`));
  await page.setViewport(viewport);
  return page;
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => typeof Module === 'object' && Module.frameCount && Module.frameCount() > 0,
      {timeout: 30000, polling: 20});
}

async function frameCount(page) {
  return page.evaluate(() => Module.frameCount());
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

// Where the rocket is: the middle of its red paint, in page pixels, or null when none is seen.
function rocketPosition(shot) {
  const {view} = shot;
  // Below the HUD and clear of the edges, where the damage flash tints the screen.
  const area = {x: view.x + view.width * 0.08, y: view.y + view.height * 0.12,
    width: view.width * 0.84, height: view.height * 0.8};
  const red = countPixels(shot.pixels, area, isRocketRed);
  return red.count < 20 ? null : {x: red.meanX, y: red.meanY, count: red.count};
}

async function touchDrag(page, from, to, steps = 20) {
  await page.touchscreen.touchStart(from.x, from.y);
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

async function waitForGameOver(page) {
  const deadline = Date.now() + runSeconds * 1000;
  while (Date.now() < deadline) {
    await sleep(2000);
    const shot = await look(page, 'waiting');
    const {view} = shot;
    // The game-over panel's gold title across the middle of the view.
    const title = {x: view.x + view.width * 0.15, y: view.y + view.height * 0.28,
      width: view.width * 0.7, height: view.height * 0.1};
    if (countPixels(shot.pixels, title, isGoldText).count > 150) return shot;
  }
  assert.fail(`the run did not end within ${runSeconds} s`);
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

// Plays a run to its end, then hides the tab, which saves outside a run; the stored copy after it.
async function playToTheEndAndSave(page) {
  await waitForGameOver(page);
  const stored = await page.evaluate(() => Module.storedSaves);
  await hideForAMoment(page);
  await page.waitForFunction((before) => Module.storedSaves > before, {timeout: 10000}, stored);
  return storedSave(page);
}

describe('the browser build', () => {
  before(async () => {
    assert.ok(fs.existsSync(path.join(site, 'index.html')), 'build/web/ has no page: run scripts/build-web');
    fs.mkdirSync(output, {recursive: true});
    server = await serveFolder(site);
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skorrwind-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({executablePath: chromium, headless: true, args, ignoreDefaultArgs: false});
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
    if (profile) fs.rmSync(profile, {recursive: true, force: true});
  });

  let page;
  let startShot;

  test('loads on a phone and shows its first frame within seconds', async () => {
    page = await openPage(phone);
    const started = Date.now();
    await page.goto(server.url, {waitUntil: 'load'});
    await waitForFirstFrame(page);
    const seconds = (Date.now() - started) / 1000;
    report(`first frame ${seconds.toFixed(1)} s after the page was asked for`);
    assert.ok(seconds < 10, `the first frame came after ${seconds} s`);
    assert.ok(await page.$eval('#loading', (el) => el.classList.contains('done')), 'the loading screen stays');
    assert.ok(page.messages.some((m) => m.includes('There is no save file to load')),
        'a fresh browser should start without a save');
  });

  test('fills the phone screen with the run and its HUD', async () => {
    await sleep(4000);  // past the countdown
    startShot = await look(page, 'phone-run');
    const {canvas, view, pixels} = startShot;
    assert.deepEqual([canvas.width, canvas.height], [phone.width, phone.height]);
    const pause = {x: view.x + view.width * 0.82, y: view.y, width: view.width * 0.18, height: view.height * 0.08};
    assert.ok(countPixels(pixels, pause, isPauseCyan).count > 200, 'no pause button in the top right corner');
    const sky = countPixels(pixels, view, isDarkBackground);
    assert.ok(sky.count > view.width * view.height * 0.3, 'the view is not mostly the dark sky of space');
    assert.ok(rocketPosition(startShot), 'no rocket seen');
  });

  test('drags the rocket with touch', async () => {
    const rocket = rocketPosition(startShot);
    const {view} = startShot;
    const left = {x: view.x + view.width * 0.2, y: rocket.y};
    await touchDrag(page, rocket, left);
    await sleep(400);
    const atLeft = rocketPosition(await look(page, 'phone-drag-left'));
    const right = {x: view.x + view.width * 0.8, y: rocket.y};
    await touchDrag(page, left, right, 30);
    await sleep(400);
    const atRight = rocketPosition(await look(page, 'phone-drag-right'));
    await page.touchscreen.touchEnd();
    report(`rocket at x ${rocket.x.toFixed(0)}, dragged to ${atLeft?.x.toFixed(0)} and ${atRight?.x.toFixed(0)}`);
    assert.ok(atLeft && atLeft.x < rocket.x - view.width * 0.15, 'the rocket did not follow the finger left');
    assert.ok(atRight && atRight.x > rocket.x + view.width * 0.15, 'the rocket did not follow the finger right');
  });

  test('runs smoothly: frames counted over 10 s', async () => {
    const first = await frameCount(page);
    const started = Date.now();
    await sleep(10000);
    const frames = (await frameCount(page)) - first;
    const fps = frames / ((Date.now() - started) / 1000);
    const renderer = await page.evaluate(() => Module.renderer);
    report(`${frames} frames in 10 s: ${fps.toFixed(1)} frames per second (${renderer} renderer)`);
    // A frozen or crawling game fails here; the speed itself is measured, not required of this machine.
    assert.ok(fps > 10, `only ${fps.toFixed(1)} frames per second`);
  });

  test('keeps the progress of a finished run across a reload', async () => {
    const first = await playToTheEndAndSave(page);
    assert.ok(first, 'nothing was stored');
    assert.equal(savedNumber(first, 'deaths'), 1);
    const distance = savedNumber(first, 'totalDistance');
    assert.ok(distance > 0);

    page.messages = [];
    await page.reload({waitUntil: 'load'});
    await waitForFirstFrame(page);
    assert.ok(!page.messages.some((m) => m.includes('There is no save file to load')),
        'after the reload the game found no save');
    // The second run adds to what the first left: the game read the stored save back.
    const second = await playToTheEndAndSave(page);
    assert.equal(savedNumber(second, 'deaths'), 2);
    assert.ok(savedNumber(second, 'totalDistance') > distance);
    const problems = page.messages.filter((m) => /error|not saved|abort/i.test(m));
    assert.deepEqual(problems, []);

    // Reloading quits the game, which saves once more as the page goes.
    await sleep(50);
    await page.reload({waitUntil: 'load'});
    await waitForFirstFrame(page);
    const atQuit = await storedSave(page);
    assert.ok(atQuit.time > second.time, 'nothing was stored as the page closed');
    assert.equal(savedNumber(atQuit, 'deaths'), 2);
  });

  test('stands letterboxed at 9:16 on a desktop and follows the mouse', async () => {
    const wide = await openPage(desktop);
    await wide.goto(server.url, {waitUntil: 'load'});
    await waitForFirstFrame(wide);
    await sleep(4000);
    const shot = await look(wide, 'desktop');
    const {canvas} = shot;
    assert.ok(Math.abs(canvas.width - desktop.height * 9 / 16) <= 1, `canvas ${canvas.width} wide`);
    assert.ok(Math.abs(canvas.x + canvas.width / 2 - desktop.width / 2) <= 1, 'canvas not centred');
    const side = {x: 0, y: 0, width: canvas.x - 2, height: desktop.height};
    assert.equal(countPixels(shot.pixels, side, (r, g, b) => r + g + b > 30).count, 0, 'the sides are not black');
    const rocket = rocketPosition(shot);
    assert.ok(rocket, 'no rocket seen');
    const target = {x: canvas.x + canvas.width * 0.75, y: rocket.y};
    await wide.mouse.move(rocket.x, rocket.y);
    await wide.mouse.down();
    await wide.mouse.move(target.x, target.y, {steps: 20});
    await sleep(400);
    const moved = rocketPosition(await look(wide, 'desktop-drag'));
    await wide.mouse.up();
    assert.ok(moved && moved.x > rocket.x + canvas.width * 0.15, 'the rocket did not follow the mouse');
    await wide.close();
  });
});
