// Download size and start time of the browser build: the compressed bytes a browser fetches,
// and, over fresh loads in headless chromium (a new profile each, so nothing is cached), when
// the runtime was ready and when the first frame was on the canvas.
//   node bench/web/start-figures.mjs [build/web] [loads]
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { startServer, waitFor } from '../../tests/web/site.mjs';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const root = path.resolve(process.argv[2] ?? 'build/web');
const loads = Number(process.argv[3] ?? 5);

let total = 0;
for (const name of ['index.html', 'delvora.js', 'delvora.wasm', 'delvora.data']) {
  const raw = fs.readFileSync(path.join(root, name));
  const gz = zlib.gzipSync(raw, { level: 9 }).length;
  total += gz;
  console.log(`${name.padEnd(14)} ${(raw.length / 1024).toFixed(0).padStart(6)} KiB, ` +
    `${(gz / 1024).toFixed(0).padStart(6)} KiB gzipped`);
}
console.log(`download        ${(total / 1024).toFixed(0).padStart(6)} KiB gzipped ` +
  `(${(total / 1e6).toFixed(2)} MB; target < 3 MB)`);

const site = await startServer(root);
const ready = [];
let frameFigure = '';
const first = [];
try {
  for (let i = 0; i < loads; ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'delvora-start-'));
    const browser = await puppeteer.launch({
      executablePath: process.env.DELVORA_CHROMIUM ?? '/usr/bin/chromium', headless: true,
      userDataDir: profile, args: ['--no-sandbox', '--enable-unsafe-swiftshader'],
    });
    try {
      const page = await browser.newPage();
      await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
      await page.goto(site.url, { waitUntil: 'load' });
      await waitFor(page, () => window.delvoraTimes && window.delvoraTimes.firstFrame, 'first frame');
      // performance.now() counts from the navigation's start.
      const times = await page.evaluate(() => window.delvoraTimes);
      ready.push(times.runtimeReady);
      first.push(times.firstFrame);
      if (i === 0) {
        // The frames' own work on the age screen, over five seconds.
        const before = await page.evaluate(() => ({ ...window.delvoraTimes }));
        await new Promise((resolve) => setTimeout(resolve, 5000));
        const after = await page.evaluate(() => ({ ...window.delvoraTimes }));
        const frames = after.frames - (before.frames ?? 0);
        const busy = after.frameBusyMs - (before.frameBusyMs ?? 0);
        frameFigure = `frames          ${(frames / 5).toFixed(1).padStart(6)} a second, ` +
          `${(busy / frames).toFixed(2)} ms of work each (headless, software WebGL)`;
      }
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  site.server.close();
}
console.log(frameFigure);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`runtime ready   ${median(ready).toFixed(0).padStart(6)} ms after navigation ` +
  `(median of ${loads}; ${Math.min(...ready).toFixed(0)}-${Math.max(...ready).toFixed(0)})`);
console.log(`first frame     ${median(first).toFixed(0).padStart(6)} ms after navigation ` +
  `(median of ${loads}; ${Math.min(...first).toFixed(0)}-${Math.max(...first).toFixed(0)}; ` +
  'target < 1000 ms)');
