// The page's whole cost (docs/performance.md): the CPU of the browser's whole process tree
// over a span, the page running 15 x 15 beside a bare page that only gives a canvas a
// same-size picture every animation frame (bench/bare_canvas), in each engine, and the
// native window with its X server (Xvfb). Each is measured in turn, `rounds` times, so
// that the load of a shared machine falls on all alike; medians, and the median of each
// round's ratio of page to bare canvas, which holds better under load.
// Usage: node bench/page_cost.mjs [--seconds N] [--rounds R] [--engines chromium,firefox]
//        [--bare QUERY] [--json] [native-build-dir] [page-folder...]
// (--bare gives the bare page's address a query: its canvas's size, an OffscreenCanvas...,
// see bench/bare_canvas/index.html; --json also writes each engine's figures as JSON on
// standard error).
// (after make build web, or make web-bench, which runs it; the page folders default to
// build-web, several are put side by side).
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at < 0 ? fallback : Number(args.splice(at, 2)[1]);
};
const seconds = option('--seconds', 10), rounds = option('--rounds', 3);
const engineAt = args.indexOf('--engines');
const engines = engineAt < 0 ? ['chromium', 'firefox'] : args.splice(engineAt, 2)[1].split(',');
const bareAt = args.indexOf('--bare');
const bareQuery = bareAt < 0 ? '' : args.splice(bareAt, 2)[1];
const jsonAt = args.indexOf('--json');
const json = jsonAt >= 0 && args.splice(jsonAt, 1).length > 0;
const native = path.resolve(args[0] || 'build', 'quorvex');
const folders = args.length > 1 ? args.slice(1).map((f) => path.resolve(f)) : [path.resolve(here, '..', 'build-web')];
const bare = path.join(here, 'bare_canvas');
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const tick = Number(execFileSync('getconf', ['CLK_TCK']).toString()) || 100;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

// What a browser's process does: chromium's --type (renderer, gpu-process...), firefox's
// content process kind (tab, rdd...), else the program's name (the browser's own process).
function Kind(pid) {
  try {
    const line = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'), words = line.split(/[\0 ]/).filter(Boolean);
    const type = /--type=(\S+)/.exec(line);
    if (type) return type[1];
    if (words.includes('-contentproc')) return words[words.length - 1];
    return path.basename(words[0].split(' ')[0]);
  } catch { return 'gone'; }
}

// CPU seconds (user + system) so far of each process in the trees under `roots`.
function TreeTimes(roots) {
  const all = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      all.set(Number(name), { parent: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) / tick });
    } catch { /* gone meanwhile */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = all.get(p)?.parent ?? 0) if (roots.includes(p)) return true; return false; };
  return new Map([...all].filter(([pid]) => inTree(pid)).map(([pid, p]) => [pid, p.cpu]));
}

// The share of a core the trees under `roots` take over the span, in all and by the kind
// of process (processes that start meanwhile count from nothing; those that end meanwhile
// are not counted).
async function TreeShare(roots) {
  const before = TreeTimes(roots), start = process.hrtime.bigint();
  await sleep(seconds * 1000);
  const after = TreeTimes(roots), wall = Number(process.hrtime.bigint() - start) / 1e9;
  let cpu = 0;
  const kinds = {};
  for (const [pid, t] of after) {
    const used = t - (before.get(pid) || 0), kind = Kind(pid);
    cpu += used;
    kinds[kind] = (kinds[kind] || 0) + used / wall;
  }
  return { share: cpu / wall, kinds };
}

// One engine (ZELPH_BROWSER): each folder's page running and the bare page, each alone in
// its own browser, in turn; prints its medians as JSON for the run that started it.
async function Engine() {
  const { OpenPage, StartBrowser } = await import('../tests/platform/page/browser.mjs');
  const runs = Object.fromEntries([...folders, bare].map((f) => [f, []]));
  for (let i = 0; i < rounds; ++i) {
    for (const folder of [...folders, bare]) {
      const session = await StartBrowser(folder);
      try {
        let page;
        if (folder === bare) {
          page = await session.browser.newPage();
          await page.setViewport({ width: 800, height: 600 });
          await page.goto(session.address + bareQuery);
        } else {
          page = await OpenPage(session, '?script=menu%20Run');
        }
        await sleep(2000);
        const counts = () => page.evaluate(() => [window.zelph.paints, window.zelph.putting || 0]);
        const [paints0, putting0] = await counts();
        const m = await TreeShare([session.browser.process().pid]);
        const [paints1, putting1] = await counts();
        runs[folder].push({ ...m, fps: (paints1 - paints0) / seconds, put: (putting1 - putting0) / (paints1 - paints0) });
      } finally {
        await session.close();
      }
    }
  }
  const out = {};
  for (const [f, r] of Object.entries(runs)) {
    const kinds = [...new Set(r.flatMap((x) => Object.keys(x.kinds)))];
    out[f] = { share: median(r.map((x) => x.share)), fps: median(r.map((x) => x.fps)), all: r.map((x) => x.share),
               put: median(r.map((x) => x.put)),
               ratio: median(r.map((x, i) => x.share / runs[bare][i].share)),
               kinds: Object.fromEntries(kinds.map((k) => [k, median(r.map((x) => x.kinds[k] || 0))])) };
  }
  console.log(JSON.stringify(out));
}

// The native window running 15 x 15 on a private Xvfb: the program and the X server.
async function Native() {
  const display = `:${190 + Math.floor(Math.random() * 50)}`;
  const server = spawn('Xvfb', [display, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  const shares = [];
  try {
    for (let i = 0; i < 50 && !fs.existsSync(`/tmp/.X11-unix/X${display.slice(1)}`); ++i) await sleep(100);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelph-cost-'));
    fs.writeFileSync(path.join(dir, 'script'), 'menu Run\nframes 1000000\n');
    for (let i = 0; i < rounds; ++i) {
      const program = spawn(native, ['--script', 'script'], { cwd: dir, stdio: 'ignore',
        env: { ...process.env, DISPLAY: display, SDL_VIDEODRIVER: 'x11' } });
      await sleep(2000);
      shares.push((await TreeShare([program.pid, server.pid])).share);
      program.kill();
      await new Promise((r) => program.once('exit', r));
    }
    fs.rmSync(dir, { recursive: true });
  } finally {
    server.kill();
  }
  return { share: median(shares), all: shares };
}

if (process.env.ZELPH_COST_ENGINE) {
  await Engine();
  process.exit(0);
}
const pct = (x) => `${(x * 100).toFixed(1)} %`;
const name = (f) => path.relative(process.cwd(), f) || '.';
console.log(`CPU share of a core, whole process tree, median of ${rounds} runs of ${seconds} s each, ` +
  `in turn; page / bare: the median of each round's ratio. Load average at the start: ${load()}\n`);
console.log(`| engine | bare canvas (fps) |${folders.map((f) => ` page ${name(f)} (fps) | page / bare |`).join('')}`);
console.log('|---|---|' + '---|---|'.repeat(folders.length));
const where = [];
for (const engine of engines) {
  const text = execFileSync(process.execPath, [fileURLToPath(import.meta.url), ...process.argv.slice(2)],
    { env: { ...process.env, ZELPH_BROWSER: engine, ZELPH_COST_ENGINE: '1' }, maxBuffer: 1 << 24 }).toString();
  const r = JSON.parse(text.trim().split('\n').pop());
  console.log(`| ${engine} | ${pct(r[bare].share)} (${r[bare].fps.toFixed(0)}) |` +
    folders.map((f) => ` ${pct(r[f].share)} (${r[f].fps.toFixed(0)}) | ${r[f].ratio.toFixed(2)} |`).join(''));
  // The processes that took at least a tenth of a per cent, by kind.
  for (const f of [...folders, bare])
    where.push(`${engine}, ${f === bare ? 'bare canvas' : name(f)}: ` + Object.entries(r[f].kinds)
      .filter(([, v]) => v >= 0.001).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${pct(v)}`).join(', '));
  where.push(`${engine}, bare canvas${bareQuery}: putImageData ${r[bare].put.toFixed(3)} ms a frame`);
  if (json) console.error(engine, JSON.stringify(r));
}
console.log(`\nby process (medians):\n${where.join('\n')}`);
const n = await Native();
console.log(`\nnative window with its X server: ${pct(n.share)} (${n.all.map(pct).join(', ')})`);
console.log(`load average at the end: ${load()}`);
