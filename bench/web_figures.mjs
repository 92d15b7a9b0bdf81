// Figures of the page (docs/performance.md): the download's size, the time from page load
// to the first painted window, the browser's main-thread time of a paced frame beside the
// native window's CPU time (under Xvfb), the page's cost while it shows nothing new, and
// the cost of one frame in WebAssembly against the native headless build, flat out.
// Usage: node bench/web_figures.mjs [native-build-dir]   (after make build web-bench)
// The headless figures come from the page's benchmark twin (build-web-tree/headless-page),
// which also takes ?headless. With --ratio FOLDER... only the WebAssembly / native
// figure, for each such folder (copies of the twin built otherwise), measured in turn.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { Messages, OpenPage, StartBrowser, kPage, kSource } from '../tests/platform/page/browser.mjs';

const args = process.argv.slice(2);
const ratioAt = args.indexOf('--ratio');
const pages = ratioAt < 0 ? [] : args.splice(ratioAt).slice(1).map((f) => path.resolve(f));
const native = path.resolve(args[0] || 'build', 'quorvex');
const twin = path.join(kSource, 'build-web-tree', 'headless-page');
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

// The native window paced at 60 Hz on a private Xvfb: CPU seconds (user + system) of a
// run, and its wall time, from /usr/bin/time.
function NativePaced(lines, display) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelph-figures-'));
  fs.writeFileSync(path.join(dir, 'script'), lines.join('\n') + '\n');
  execFileSync('/usr/bin/time', ['-f', '%e %U %S', '-o', 'time', native, '--script', 'script'],
    { cwd: dir, stdio: 'pipe', env: { ...process.env, DISPLAY: display, SDL_VIDEODRIVER: 'x11' } });
  const [wall, user, system] = fs.readFileSync(path.join(dir, 'time'), 'utf8').trim().split(/\s+/).map(Number);
  fs.rmSync(dir, { recursive: true });
  return { wall, cpu: user + system };
}

async function StartXvfb() {
  const display = `:${90 + Math.floor(Math.random() * 100)}`;
  const server = spawn('Xvfb', [display, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  for (let i = 0; i < 50 && !fs.existsSync(`/tmp/.X11-unix/X${display.slice(1)}`); ++i)
    await new Promise((r) => setTimeout(r, 100));
  return { display, close: () => server.kill() };
}

// The browser's own count of the page's main-thread time (tasks, and script among them)
// over `seconds`, with the pictures painted meanwhile.
async function MainThread(page, seconds) {
  const before = await page.metrics(), paints0 = await page.evaluate(() => window.zelph.paints);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const after = await page.metrics(), paints1 = await page.evaluate(() => window.zelph.paints);
  const wall = after.Timestamp - before.Timestamp;
  return { wall, paints: paints1 - paints0, task: after.TaskDuration - before.TaskDuration,
           script: after.ScriptDuration - before.ScriptDuration };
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
  const ended = await page.evaluate(() => window.zelph.ended);
  if (ended !== 0) throw new Error(`the page's run of ?${options} ended with ${ended}: ${(await Messages(page)).join(' ')}`);
  const seconds = await page.evaluate(() => (window.zelph.endedAt - window.zelph.mainAt) / 1000);
  await page.close();
  return seconds;
}

// A frame's cost flat out, the same headless script natively and in each twin's ?headless
// mode (and, with `shown`, the page itself with ?no-vsync): each measured in turn five
// times, so that the load of a shared machine falls on all of them alike; the difference
// of a long and a short run, medians of the five.
async function FlatOut(sessions, shown = null) {
  const us = (s) => `${(s * 1e6).toFixed(0)} µs`;
  const frames = { 15: 2200, 100: 700 };
  const names = sessions.map((s, i) => sessions.length > 1 ? ` (${path.relative(process.cwd(), pages[i])})` : '');
  console.log(`| mesh | native, headless |${names.map((n) => ` WebAssembly, headless${n} | ratio |`).join('')}` +
    (shown ? ' WebAssembly, shown in the page |' : ''));
  console.log('|---|---|' + '---|---|'.repeat(sessions.length) + (shown ? '---|' : ''));
  for (const size of [15, 100]) {
    const n = frames[size], runs = { native: [], wasm: sessions.map(() => []), shown: [] };
    for (let i = 0; i < 5; ++i) {
      runs.native.push(NativeSeconds(Script(size, n)) - NativeSeconds(Script(size, 200)));
      for (const [k, session] of sessions.entries())
        runs.wasm[k].push(await PageSeconds(session, 'headless', Script(size, n)) -
                          await PageSeconds(session, 'headless', Script(size, 200)));
      if (shown)
        runs.shown.push(await PageSeconds(shown, 'no-vsync', Script(size, n)) -
                        await PageSeconds(shown, 'no-vsync', Script(size, 200)));
    }
    const native = median(runs.native) / (n - 200);
    const wasm = runs.wasm.map((r) => median(r) / (n - 200));
    console.log(`| ${size} x ${size} | ${us(native)} |${wasm.map((w) => ` ${us(w)} | ${(w / native).toFixed(2)} |`).join('')}` +
      (shown ? ` ${us(median(runs.shown) / (n - 200))} |` : ''));
  }
}

if (pages.length) {
  const sessions = [];
  try {
    for (const folder of pages) sessions.push(await StartBrowser(folder));
    console.log('A headless frame flat out, WebAssembly against native (medians of five in turn):');
    await FlatOut(sessions);
  } finally {
    for (const session of sessions) await session.close();
  }
  process.exit(0);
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

  // A paced frame: the page's main-thread time against the native window's CPU time, in
  // turn five times; medians. The native figure is the difference of 360 and 60 frames.
  const xvfb = await StartXvfb();
  try {
    const pct = (x) => `${(x * 100).toFixed(2)} %`;
    console.log('| mesh | native paced CPU a frame | page main-thread a frame (script) | ratio | page share of a core |');
    console.log('|---|---|---|---|---|');
    for (const size of [15, 100]) {
      const runs = { native: [], task: [], script: [], share: [] };
      for (let i = 0; i < 5; ++i) {
        const short = NativePaced(Script(size, 60).slice(0, -1), xvfb.display);
        const long = NativePaced(Script(size, 360).slice(0, -1), xvfb.display);
        runs.native.push((long.cpu - short.cpu) / 300);
        const shown = await OpenPage(session, '?script=' + encodeURIComponent(Script(size, 1).slice(0, -2).join('\n')));
        await new Promise((r) => setTimeout(r, 1500));
        const m = await MainThread(shown, 5);
        await shown.close();
        runs.task.push(m.task / m.paints);
        runs.script.push(m.script / m.paints);
        runs.share.push(m.task / m.wall);
      }
      const [n, t, sc, share] = ['native', 'task', 'script', 'share'].map((k) => median(runs[k]));
      console.log(`| ${size} x ${size} | ${(n * 1e3).toFixed(3)} ms | ${(t * 1e3).toFixed(3)} ms (${(sc * 1e3).toFixed(3)} ms) | ` +
        `${(t / n).toFixed(2)} | ${pct(share)} |`);
    }

    // Nothing new to show: before Run, paused by the player's Pause key after Run, and
    // running in a tab behind another (hidden: no animation frames come).
    const quiet = { before: [], paused: [], hidden: [] };
    for (let i = 0; i < 3; ++i) {
      let page = await OpenPage(session);
      await new Promise((r) => setTimeout(r, 1000));
      let m = await MainThread(page, 5);
      quiet.before.push(m.task / m.wall);
      await page.close();
      page = await OpenPage(session, '?script=menu%20Run');
      await new Promise((r) => setTimeout(r, 1000));
      await page.keyboard.press('Pause');
      await new Promise((r) => setTimeout(r, 1000));
      m = await MainThread(page, 5);
      quiet.paused.push(m.task / m.wall);
      await page.close();
      page = await OpenPage(session, '?script=menu%20Run');
      await new Promise((r) => setTimeout(r, 1000));
      const front = await session.browser.newPage();
      await front.bringToFront();
      await new Promise((r) => setTimeout(r, 1000));
      if (await page.evaluate(() => document.visibilityState) !== 'hidden') throw new Error('the tab behind is not hidden');
      m = await MainThread(page, 5);
      quiet.hidden.push(m.task / m.wall);
      await front.close();
      await page.close();
    }
    console.log(`\nshowing nothing new, share of a core (median of 3, 5 s each): before Run ${pct(median(quiet.before))}, ` +
      `paused ${pct(median(quiet.paused))}, running in a hidden tab ${pct(median(quiet.hidden))}\n`);
  } finally {
    xvfb.close();
  }

  const twinSession = await StartBrowser(twin);
  try {
    await FlatOut([twinSession], session);
  } finally {
    await twinSession.close();
  }
} finally {
  await session.close();
}
