// Figures of the page (docs/performance.md): the download's size, the time from page load
// to the first painted window, frames per second paced by animation frames, and the cost
// of one frame in WebAssembly against the native headless build, flat out.
// Usage: node bench/web_figures.mjs [native-build-dir]   (after make web and make build)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { OpenPage, StartBrowser, kPage } from '../tests/platform/backends/web/browser.mjs';

const native = path.resolve(process.argv[2] || 'build', 'quorvex');
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The frame script: Run, and for 100 x 100 the Display dialog's arrows first.
function Script(size, frames) {
  const lines = ['menu Run'];
  if (size === 100) {
    lines.push('menu Display');
    for (let i = 0; i < 85; ++i) lines.push('dialog Display scroll 110 lineup', 'dialog Display scroll 111 lineup');
    lines.push('dialog Display click 203');
  }
  lines.push(`frames ${frames}`, 'close');
  return lines;
}

function NativeSeconds(lines) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelph-figures-'));
  fs.writeFileSync(path.join(dir, 'script'), lines.join('\n') + '\n');
  const start = process.hrtime.bigint();
  execFileSync(native, ['--headless', '--script', 'script'], { cwd: dir, stdio: 'pipe' });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  fs.rmSync(dir, { recursive: true });
  return seconds;
}

// Seconds from the program's start to its end in the page, with the given options.
async function PageSeconds(session, options, lines) {
  const page = await OpenPage(session, `?${options}&script=` + encodeURIComponent(lines.join('\n')));
  await page.waitForFunction(() => window.zelph.ended !== null, { timeout: 300000 });
  const seconds = await page.evaluate(() => (window.zelph.endedAt - window.zelph.mainAt) / 1000);
  await page.close();
  return seconds;
}

const gzip = (file) => zlib.gzipSync(fs.readFileSync(path.join(kPage, file)), { level: 9 }).length;
const raw = (file) => fs.statSync(path.join(kPage, file)).size;
console.log('| file | bytes | gzip -9 |\n|---|---|---|');
for (const file of ['quorvex.wasm', 'quorvex.js'])
  console.log(`| ${file} | ${raw(file).toLocaleString('en')} | ${gzip(file).toLocaleString('en')} |`);
console.log(`| together | ${(raw('quorvex.wasm') + raw('quorvex.js')).toLocaleString('en')} | ` +
  `${(gzip('quorvex.wasm') + gzip('quorvex.js')).toLocaleString('en')} |\n`);

const session = await StartBrowser();
try {
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const page = await OpenPage(session);
    firsts.push(await page.evaluate(() => window.zelph.firstPaint));
    await page.close();
  }
  console.log(`first painted window after page load: median ${median(firsts).toFixed(0)} ms of 5 loads ` +
    `(${firsts.map((t) => t.toFixed(0)).join(', ')})`);

  const page = await OpenPage(session, '?script=menu%20Run');
  await new Promise((r) => setTimeout(r, 1000));
  const [p0, t0] = await page.evaluate(() => [window.zelph.paints, performance.now()]);
  await new Promise((r) => setTimeout(r, 5000));
  const [p1, t1] = await page.evaluate(() => [window.zelph.paints, performance.now()]);
  await page.close();
  console.log(`paced by animation frames: ${((p1 - p0) * 1000 / (t1 - t0)).toFixed(1)} frames per second\n`);

  // The three are measured in turn, five times, so that the load of a shared machine
  // falls on all of them alike; medians of the five.
  const us = (s) => `${(s * 1e6).toFixed(0)} µs`;
  console.log('| mesh | native, headless | WebAssembly, headless | ratio | WebAssembly, shown in the page |');
  console.log('|---|---|---|---|---|');
  for (const size of [15, 100]) {
    const runs = { native: [], wasm: [], shown: [] };
    for (let i = 0; i < 5; ++i) {
      runs.native.push(NativeSeconds(Script(size, 2200)) - NativeSeconds(Script(size, 200)));
      runs.wasm.push(await PageSeconds(session, 'headless', Script(size, 2200)) -
                     await PageSeconds(session, 'headless', Script(size, 200)));
      runs.shown.push(await PageSeconds(session, 'no-vsync', Script(size, 2200)) -
                      await PageSeconds(session, 'no-vsync', Script(size, 200)));
    }
    const [n, w, shown] = ['native', 'wasm', 'shown'].map((k) => median(runs[k]) / 2000);
    console.log(`| ${size} x ${size} | ${us(n)} | ${us(w)} | ${(w / n).toFixed(2)} | ${us(shown)} |`);
  }
} finally {
  await session.close();
}
