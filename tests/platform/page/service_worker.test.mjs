// The page's service worker and the builds it caches: a page runs one build whole, never
// the program of one build with the scripts of another. Two copies of the page, builds A
// and B, differ in their program (quorvex.js and quorvex.wasm say which they are) and each
// has its own service worker, written by the build's script. A front server passes each
// request on to the build it serves now, and can drop the connection of a file.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { StartBrowser, kEngine, kPage, kSource } from './browser.mjs';
import { serve } from '../../../tools/serve_web/serve.mjs';

const kPageSource = path.join(kSource, 'platform/page');
const kTag = 'zelph-test-build';  // the name of the custom section that marks a build's .wasm

// A copy of the page as a build of its own, named `name`: the .wasm with a custom section
// that names it, quorvex.js with a line that says it, and the service worker that the
// build's own script writes for those files. Gives its folder and its version.
function Build(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `zelph-build-${name}-`));
  fs.cpSync(kPage, dir, { recursive: true, filter: (file) => !file.endsWith('.gz') });
  const content = Buffer.concat([Buffer.from([kTag.length]), Buffer.from(kTag), Buffer.from(name)]);
  fs.appendFileSync(path.join(dir, 'quorvex.wasm'), Buffer.concat([Buffer.from([0, content.length]), content]));
  fs.appendFileSync(path.join(dir, 'quorvex.js'), `\n;window.zelphTestBuild = '${name}';\n`);
  fs.writeFileSync(path.join(dir, 'quorvex-size.json'), JSON.stringify({ bytes: fs.statSync(path.join(dir, 'quorvex.wasm')).size }));
  const worker = fs.readFileSync(path.join(kPage, 'sw.js'), 'utf8');
  const files = Object.keys(JSON.parse(/var kFiles = (\{[^}]*\});/.exec(worker)[1]));
  execFileSync('cmake', [`-DDIR=${dir}`, `-DFILES=${files.join(';')}`, `-DTEMPLATE=${path.join(kPageSource, 'sw.js.in')}`,
    '-P', path.join(kPageSource, 'sw_build.cmake')]);
  const version = /var kBuild = '(\w+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
  return { dir, version };
}

// The front: the page under /zelph/, passed on to `backend` (a server of one build) but for
// the files in `drop`, whose connections it closes unanswered; and /probe.html, a page
// outside the service worker's scope from which the tests look at its registration.
async function Front(backend) {
  const front = { backend, drop: new Set() };
  front.server = http.createServer((request, response) => {
    if (request.url === '/probe.html') {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end('<!doctype html><title>probe</title>');
      return;
    }
    const target = request.url.replace(/^\/zelph\//, '/');
    if (target === request.url || front.drop.has(target.split('?')[0].slice(1))) {
      request.socket.destroy();
      return;
    }
    const port = front.backend.address().port;
    const onward = http.request({ host: '127.0.0.1', port, path: target, method: request.method,
      headers: { ...request.headers, host: `127.0.0.1:${port}` } }, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
    onward.on('error', () => response.destroy());
    request.pipe(onward);
  });
  await new Promise((resolve) => front.server.listen(0, '127.0.0.1', resolve));
  front.address = `http://127.0.0.1:${front.server.address().port}`;
  return front;
}

let session, builds, other, front;
before(async () => {
  builds = { A: Build('A'), B: Build('B') };
  session = await StartBrowser(builds.A.dir);
  other = await serve(builds.B.dir);
  front = await Front(session.server);
});
after(async () => {
  await session.close();
  other.close();
  front.server.close();
  front.server.closeAllConnections();
  for (const { dir } of Object.values(builds)) fs.rmSync(dir, { recursive: true, force: true });
});

// Opens the page and waits for its first picture; the page records which build's .wasm it
// instantiated.
async function OpenZelph() {
  const page = await session.browser.newPage();
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warn') page.problems.push(`${m.type()}: ${m.text()}`); });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  await page.evaluateOnNewDocument((tag) => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (bytes, imports) {
      const tail = String.fromCharCode(...new Uint8Array(bytes).slice(-tag.length - 1));
      window.zelphTestWasm = tail.startsWith(tag) ? tail.slice(tag.length) : 'neither';
      return instantiate.call(this, bytes, imports);
    };
  }, kTag);
  await page.setViewport({ width: 1000, height: 700 });
  await page.goto(`${front.address}/zelph/`);
  await Running(page);
  return page;
}

// Which build the page runs: that of its quorvex.js and that of its .wasm, and what it said.
async function Running(page) {
  await page.bringToFront();
  await page.waitForFunction(() => window.zelph && (window.zelph.paints > 0 || window.zelph.ended !== null),
    { polling: 50, timeout: 30000 });
  return page.evaluate(() => ({ js: window.zelphTestBuild, wasm: window.zelphTestWasm, messages: window.zelph.messages }));
}

const Whole = (name) => ({ js: name, wasm: name, messages: [] });
const CacheOf = (name) => `zelph ${front.address}/zelph/ ${builds[name].version}`;

// The caches of the page's builds, as the probe sees them.
async function Caches(probe) { return probe.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('zelph ')).sort()); }

// Asks the browser to look for a new service worker now, and gives what became of it:
// 'installed' (it waits, its build wholly cached) or 'redundant' (it failed).
async function Update(probe) {
  return probe.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration('/zelph/');
    await registration.update();
    const worker = registration.installing || registration.waiting;
    return new Promise((resolve) => {
      const settled = () => { if (worker.state !== 'installing') resolve(worker.state); };
      worker.addEventListener('statechange', settled);
      settled();
    });
  });
}

describe(`the builds the page caches, in ${kEngine}`, () => {
  test('a page runs one build whole; a new one takes over once it is wholly cached and no page of the old is open', async () => {
    const page = await OpenZelph();
    assert.deepEqual(await Running(page), Whole('A'), 'the first visit, from the network');
    const probe = await session.browser.newPage();
    await probe.goto(`${front.address}/probe.html`);
    await probe.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration('/zelph/');
      return registration && registration.active && registration.active.state === 'activated';
    }, { polling: 50, timeout: 30000 });
    assert.deepEqual(await Caches(probe), [CacheOf('A')]);

    // The server has build B, but the connection for its program drops: B's worker fails,
    // and the page runs all of A, from A's cache.
    front.backend = other;
    front.drop.add('quorvex.wasm');
    assert.equal(await Update(probe), 'redundant');
    assert.deepEqual(await Caches(probe), [CacheOf('A')]);
    await page.reload();
    assert.deepEqual(await Running(page), Whole('A'), 'with B on the server and its program out of reach');

    // All of B can be had: its worker caches it whole and waits while a page of A is open.
    front.drop.clear();
    assert.equal(await Update(probe), 'installed');
    assert.deepEqual(await Caches(probe), [CacheOf('A'), CacheOf('B')].sort());
    await page.reload();
    assert.deepEqual(await Running(page), Whole('A'), 'a page of A still open');
    assert.deepEqual(page.problems, []);
    await page.close();

    // No page of A is open: B takes over, and A's cache goes.
    await probe.waitForFunction(async (wanted) => {
      const registration = await navigator.serviceWorker.getRegistration('/zelph/');
      const names = (await caches.keys()).filter((n) => n.startsWith('zelph '));
      return !registration.waiting && registration.active.state === 'activated' && names.join() === wanted;
    }, { polling: 50, timeout: 30000 }, CacheOf('B'));
    const fresh = await OpenZelph();
    assert.deepEqual(await Running(fresh), Whole('B'));
    assert.deepEqual(fresh.problems, []);
    await fresh.close();
    await probe.close();
  });
});
