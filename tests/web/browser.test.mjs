// Plays the browser build in headless chromium as a player would: passes the consent screens,
// taps the first shaft, the elevator and the warehouse, sees the purse grow, reloads and finds
// the same purse. Screenshots of every step go to $DELVORA_WEB_SHOTS (default build/web-shots).
//   node tests/web/browser.test.mjs [build/web]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { startServer, sleep, waitFor } from './site.mjs';

const root = path.resolve(process.argv[2] ?? 'build/web');
const shots = path.resolve(process.env.DELVORA_WEB_SHOTS ?? 'build/web-shots');
const chromium = process.env.DELVORA_CHROMIUM ?? '/usr/bin/chromium';
fs.mkdirSync(shots, { recursive: true });

// What the pages wrote to the console, for the failure messages.
const pageLines = [];


async function shot(page, name) {
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

function collect(page, lines) {
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
}

// The browser's own background: another tab in front hides the game's, which saves then.
async function hide(browser, page) {
  const other = await browser.newPage();
  await other.bringToFront();
  await waitFor(page, () => document.visibilityState === 'hidden', 'the tab to be hidden');
  return other;
}

async function show(page, other) {
  await other.close();
  await page.bringToFront();
  await waitFor(page, () => document.visibilityState === 'visible', 'the tab to be shown');
}

// The purse as the game saved it when the tab went to the background, once browser storage has
// its copy.
async function hideAndReadPurse(browser, page) {
  const hiddenBefore = pageLines.filter((line) => line.includes('Page hidden')).length;
  const other = await hide(browser, page);
  // Delivered in the browser's own event: a hidden tab runs no frame that could do it.
  for (let waited = 0; waited < 5000; waited += 50) {
    if (pageLines.filter((line) => line.includes('Page hidden')).length > hiddenBefore) {
      break;
    }
    await sleep(50);
  }
  assert.ok(pageLines.filter((line) => line.includes('Page hidden')).length > hiddenBefore,
    'the hidden tab did not send the game to the background');
  await waitFor(page, () => window.Module.delvoraStorage.settled() &&
    window.Module.delvoraStorage.copies > 0, 'the save to reach browser storage');
  const money = await page.evaluate(() => {
    const FS = window.Module.FS;
    const folder = '/libsdl/delvora/Delvora';
    for (const name of FS.readdir(folder)) {
      if (name.endsWith('.json') || name.includes('save')) {
        try {
          const text = FS.readFile(`${folder}/${name}`, { encoding: 'utf8' });
          const found = /"money"\s*:\s*"?([0-9.eE+-]+)"?/.exec(text);
          if (found) {
            return { name, money: found[1] };
          }
        } catch (e) { /* a folder */ }
      }
    }
    return { name: null, money: null, files: FS.readdir(folder) };
  });
  assert.ok(money.money !== null,
    `no saved purse in ${JSON.stringify(money)}; the page said:\n${pageLines.join('\n')}`);
  await show(page, other);
  return Number(money.money);
}


test('the browser build plays, saves and reloads', { timeout: 120000 }, async () => {
  const site = await startServer(root, { inEu: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'delvora-browser-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--window-size=540,960',
      '--autoplay-policy=user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true });
    const lines = pageLines;
    collect(page, lines);
    await page.goto(site.url, { waitUntil: 'load' });
    await waitFor(page, () => window.delvoraTimes && window.delvoraTimes.firstFrame, 'first frame');
    const times = await page.evaluate(() => window.delvoraTimes);
    console.log(`first frame ${Math.round(times.firstFrame - times.pageStart)} ms after the page script`);
    await sleep(1000);
    await shot(page, '01-first-frame');

    // Browsers start sound only after a gesture: silent until the first tap, then on.
    const audioState = () => page.evaluate(() => {
      const sdl = window.Module.SDL2;
      return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
    });
    const audioBefore = await audioState();
    // Headless chromium does not hold sound back, so only the state after the gesture is checked.
    console.log(`sound before the first tap: ${audioBefore}`);

    // The age: drag the slider's knob right, then confirm.
    await page.mouse.move(80, 578);
    await page.mouse.down();
    for (let x = 80; x <= 200; x += 10) {
      await page.mouse.move(x, 578);
      await sleep(30);
    }
    await page.mouse.up();
    await sleep(300);
    await shot(page, '02-age');
    await waitFor(page, () => window.Module.SDL2.audioContext.state === 'running',
      'sound to start after the first gesture');
    await page.mouse.click(270, 658);
    await sleep(800);
    await shot(page, '03-consent');

    // A link opens in a new tab and leaves the game where it was.
    const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
    await page.mouse.click(270, 614);
    const tab = await Promise.race([opened, sleep(5000).then(() => null)]);
    assert.ok(tab, 'the privacy policy opened no tab');
    console.log(`link opened in a new tab: ${tab.url()}`);
    assert.match(tab.url(), /^https?:\/\//);
    const newPage = await tab.page();
    if (newPage) {
      await newPage.close();
    }
    await page.bringToFront();

    // Consent given: the report goes to the consent server through the browser's fetch.
    await page.mouse.click(155, 736);
    await sleep(300);
    await page.mouse.click(270, 810);
    // Without a ready ad the splash hands over only after its 5 s, and the save read below is
    // the mine's: wait for the mine to have loaded.
    const mineLoaded = () => pageLines.some((line) => line.includes('Loading savegame'));
    for (let waited = 0; !mineLoaded() && waited < 20000; waited += 100) {
      await sleep(100);
    }
    assert.ok(mineLoaded(), 'the mine did not load after the splash');
    await sleep(1000);
    await shot(page, '04-mine');
    for (let waited = 0; site.consentReports.length === 0 && waited < 10000; waited += 100) {
      await sleep(100);
    }
    assert.equal(site.consentReports.length, 1, 'one consent report');
    console.log(`consent report: ${site.consentReports[0]}`);
    assert.match(site.consentReports[0], /=/);
    if (process.env.DELVORA_WEB_VERBOSE) {
      console.log(lines.join('\n'));
    }
    const before = await hideAndReadPurse(browser, page);
    console.log(`purse at the start: ${before}`);

    // The shaft digs, the elevator carries, the warehouse sells.
    // A finger on the shaft: touch reaches the game as the pointer.
    await page.touchscreen.tap(340, 610);
    await sleep(300);
    await shot(page, '05-shaft-tapped');
    await sleep(6000);
    await page.mouse.click(65, 620);
    await sleep(300);
    await shot(page, '06-elevator-tapped');
    await sleep(6000);
    await page.mouse.click(450, 430);
    await sleep(300);
    await shot(page, '07-warehouse-tapped');
    // The collector walks to the elevator and back before the money counts.
    let grown = before;
    for (let attempt = 0; attempt < 6 && grown <= before; ++attempt) {
      await sleep(5000);
      grown = await hideAndReadPurse(browser, page);
    }
    await shot(page, '08-sold');
    // The EU check went through fetch to the site's stand-in, which sends CORS headers.
    assert.ok(site.euChecks() >= 1, 'the EU check never reached its server');

    // A reload starts the game again from browser storage: the same purse.
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, () => window.delvoraTimes && window.delvoraTimes.firstFrame, 'first frame');
    await sleep(4000);
    await shot(page, '09-reloaded');
    // The consent is remembered across the reload: no second report.
    assert.equal(site.consentReports.length, 1);
    const reloaded = await hideAndReadPurse(browser, page);
    console.log(`purse after the reload: ${reloaded}`);
    assert.equal(reloaded, grown);
    await shot(page, '10-back');
    console.log(`purse after the first trip: ${grown}`);
    assert.ok(grown > before, `the purse did not grow (${before} -> ${grown})`);
  } finally {
    await browser.close();
    site.server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// The game speaks the browser's language: the age screen of a German or a Russian browser is
// not the English one (Arabic is a choice the player makes, as on the desktop).
test('the language comes from the browser', { timeout: 120000 }, async () => {
  const site = await startServer(root);
  const firstScreens = {};
  try {
    for (const lang of ['en-US', 'de-DE', 'ru-RU']) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'delvora-browser-'));
      const browser = await puppeteer.launch({
        executablePath: chromium, headless: true, userDataDir: profile,
        args: ['--no-sandbox', '--enable-unsafe-swiftshader'],
      });
      try {
        const page = await browser.newPage();
        // Headless chromium ignores --lang; the page sees what a browser set to it would.
        await page.evaluateOnNewDocument((language) => {
          Object.defineProperty(navigator, 'language', { get: () => language });
          Object.defineProperty(navigator, 'languages', { get: () => [language] });
        }, lang);
        await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
        collect(page, pageLines);
        await page.goto(site.url, { waitUntil: 'load' });
        await waitFor(page, () => window.delvoraTimes && window.delvoraTimes.firstFrame,
          'first frame');
        assert.equal(await page.evaluate(() => navigator.language), lang);
        await sleep(1500);
        firstScreens[lang] = await page.screenshot({ path: path.join(shots, `lang-${lang}.png`) });
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  } finally {
    site.server.close();
  }
  assert.notDeepEqual(firstScreens['de-DE'], firstScreens['en-US']);
  assert.notDeepEqual(firstScreens['ru-RU'], firstScreens['en-US']);
});

// The canvas keeps 9:16 whatever the tab's shape, centred, with a drawing buffer at the
// device's pixel density so the game draws at the screen's own resolution.
test('the canvas fits the tab at the device density', { timeout: 60000 }, async () => {
  const site = await startServer(root);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'delvora-browser-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1000, height: 640, deviceScaleFactor: 2 });
    collect(page, pageLines);
    await page.goto(site.url, { waitUntil: 'load' });
    await waitFor(page, () => window.delvoraTimes && window.delvoraTimes.firstFrame, 'first frame');
    await sleep(500);
    const measure = () => page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { left: box.left, top: box.top, width: box.width, height: box.height,
        pixelsWide: canvas.width, pixelsHigh: canvas.height };
    });
    const wide = await measure();
    await shot(page, 'canvas-wide-tab');
    assert.equal(wide.height, 640);
    assert.equal(wide.width, 360);
    assert.equal(wide.left, (1000 - 360) / 2);
    assert.equal(wide.pixelsWide, 720);
    assert.equal(wide.pixelsHigh, 1280);

    // Turned to portrait: the canvas follows.
    await page.setViewport({ width: 450, height: 900, deviceScaleFactor: 2 });
    await waitFor(page, () => document.getElementById('canvas').width === 900, 'the resize');
    const tall = await measure();
    await sleep(300);
    await shot(page, 'canvas-tall-tab');
    assert.deepEqual([tall.width, tall.height, tall.pixelsWide, tall.pixelsHigh],
      [450, 800, 900, 1600]);
  } finally {
    await browser.close();
    site.server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
