// The page in a real browser, Debian's chromium or firefox-esr (ZELPH_BROWSER chooses; the
// test run starts each test file once per engine): a private profile that also takes the
// downloads, the build served on 127.0.0.1 only, and what the tests read back (canvas pixels, the page's messages,
// console errors).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../../tools/serve_web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kSource = path.resolve(here, '../../..');
export const kPage = path.join(kSource, 'build-web');
export const kNative = process.env.ZELPH_BUILD || path.join(kSource, 'build');

// Every request that is not for the page's own server goes to a port where nothing
// listens, so the browser cannot reach out; loopback addresses are never proxied.
const kNoNetwork = '127.0.0.1:9';

// How each engine starts: chromium over the DevTools protocol, firefox over WebDriver BiDi.
const kEngines = {
  chromium: {
    executable: process.env.CHROMIUM || '/usr/bin/chromium',
    options(profile) {
      const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--proxy-server=http://${kNoNetwork}`, `--user-data-dir=${profile}`, '--window-size=1024,768'];
      // Chromium's sandbox cannot start as root; nothing else is loosened.
      if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
      return { browser: 'chrome', args, downloadBehavior: { policy: 'allow', downloadPath: path.join(profile, 'downloads') } };
    },
  },
  firefox: {
    executable: process.env.FIREFOX || '/usr/bin/firefox-esr',
    // Firefox emulates no touch screen for one page, so a touch session's browser is one.
    touch: { 'dom.w3c_touch_events.enabled': 1, 'dom.w3c_touch_events.legacy_apis.enabled': true,
      'dom.maxtouchpoints.testing.value': 5, 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 },
    options(profile, touch) {
      const [host, port] = kNoNetwork.split(':');
      const proxy = {};
      for (const scheme of ['http', 'ssl', 'socks']) {
        proxy[`network.proxy.${scheme}`] = host;
        proxy[`network.proxy.${scheme}_port`] = Number(port);
      }
      return {
        browser: 'firefox', userDataDir: profile, args: ['--width=1024', '--height=768'],
        extraPrefsFirefox: {
          ...proxy, 'network.proxy.type': 1, 'network.proxy.allow_hijacking_localhost': false,
          'network.dns.disablePrefetch': true, 'network.prefetch-next': false,
          'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false,
          // Downloads go into the profile, and no downloads panel takes the focus from the page.
          'browser.download.folderList': 2, 'browser.download.dir': path.join(profile, 'downloads'),
          'browser.download.useDownloadDir': true, 'browser.download.alwaysOpenPanel': false,
          ...(touch ? this.touch : {}),
        },
      };
    },
  },
};

// The engine this run drives.
export const kEngine = process.env.ZELPH_BROWSER || 'chromium';
if (!kEngines[kEngine]) throw new Error(`ZELPH_BROWSER=${kEngine}: the engines are ${Object.keys(kEngines).join(', ')}`);

// The browser with a private profile and the given folder (the page by default) served.
// With `touch` every page it opens is on a touch screen (a coarse pointer, touch points);
// with `hold` (a file's name) the server sends half of that file and the rest only at
// session.server.release(), a download under way for as long as a test looks at it, the
// same in both engines (WebDriver BiDi emulates no throughput).
export async function StartBrowser(folder = kPage, { touch = false, hold = '' } = {}) {
  const server = await serve(folder, 0, { hold });
  const engine = kEngines[kEngine];
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `zelph-${kEngine}-`));
  fs.mkdirSync(path.join(profile, 'downloads'));
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: engine.executable, headless: true, ...engine.options(profile, touch) });
  } catch (error) {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  const address = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, address, engine: kEngine, touch, server,
    async close() {
      await browser.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A browser with a mouse and one on a touch screen for a test file: started before its
// tests and closed after them. sessions.mouse and sessions.touch once started;
// sessions.on(touch) gives the one for a page with or without touch.
export function MouseAndTouch() {
  const sessions = { mouse: null, touch: null, on: (touch) => (touch ? sessions.touch : sessions.mouse) };
  before(async () => {
    sessions.mouse = await StartBrowser();
    sessions.touch = await StartBrowser(undefined, { touch: true });
  });
  after(async () => {
    await sessions.mouse.close();
    await sessions.touch.close();
  });
  return sessions;
}

// Waits on the page poll every 50 ms rather than once an animation frame, puppeteer's
// default: the page may draw no frame for a while (a program asleep until input, a test
// holding the page's frames back), and a wait by frames would then wait on itself.
export function PollByTime(page) {
  const wait = page.waitForFunction.bind(page);
  page.waitForFunction = (predicate, options = {}, ...args) => wait(predicate, { polling: 50, ...options }, ...args);
  return page;
}

// Opens the page with the given address query, waits for its first picture, and keeps
// every console error and warning and every page error in `problems`. The page is on a
// touch screen where the session is (StartBrowser's `touch`).
export async function OpenPage(session, query = '', { width = 800, height = 600, scale = 1 } = {}) {
  const page = PollByTime(await session.browser.newPage());
  page.problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') page.problems.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: !!session.touch });
  await page.goto(session.address + query);
  await page.waitForFunction(() => window.zelph && (window.zelph.paints > 0 || window.zelph.ended !== null),
    { timeout: 60000 });
  return page;
}

// Waits until the program has shown `n` more pictures (animation frames).
export async function Frames(page, n) {
  const start = await page.evaluate(() => window.zelph.paints);
  await page.waitForFunction((until) => window.zelph.paints >= until, { polling: 50, timeout: 30000 }, start + n);
}

// Waits until the browser has shown `n` more frames of its own, whatever the program
// does: a running program would have drawn in them, since its frames are the browser's.
export function BrowserFrames(page, n) {
  return page.evaluate((count) => new Promise((done) => {
    const next = () => (count-- > 0 ? requestAnimationFrame(next) : done());
    next();
  }), n);
}

// Waits until the program has handled all the page gave it and shown the outcome: it
// sleeps until input with nothing waiting (the page says so), or it has ended. A page
// given a script first runs the script to its end.
export async function Settle(page) {
  await page.waitForFunction(() => {
    const z = window.zelph, script = !new URLSearchParams(location.search).has('script') ||
      (z.script && z.script.done >= z.script.total);
    return z.ended !== null || (script && z.asleep);
  }, { polling: 50, timeout: 60000 });
}

// The canvas once it passes `check`: looked at again after each picture the program shows,
// for as long as a wait may take.
export async function CanvasWhen(page, check, what) {
  const until = Date.now() + 30000;
  for (;;) {
    const seen = await page.evaluate(() => window.zelph.paints);
    const c = await Canvas(page);
    if (check(c)) return c;
    const left = until - Date.now();
    if (left <= 0) throw new Error(`the canvas never showed ${what}`);
    await page.waitForFunction((n) => window.zelph.paints > n, { polling: 50, timeout: left }, seen).catch(() => {});
  }
}

// The page's clock held by the test: performance.now, which the program's clock reads as
// well, stands still until clock.release(), so that a behaviour defined in time (a
// double-click, fingers at rest) happens by the test's clock and not by how fast the
// machine is. With `timers` the timers the page sets wait for the test too:
// clock.advance(ms) moves the clock on and runs those that come due on the way, and
// clock.runTimers() lets them run by real time again, the clock still standing.
export async function HoldClock(page, { timers = false } = {}) {
  await page.evaluate((withTimers) => {
    const real = { setTimeout: window.setTimeout, clearTimeout: window.clearTimeout.bind(window) };
    let at = performance.now(), made = 0, held = [];
    const moved = new Map();  // a held timer's id to its real one, once it runs by real time
    performance.now = () => at;
    if (withTimers) {
      window.setTimeout = (f, ms, ...args) => {
        held.push({ id: -++made, due: at + (Number(ms) || 0), f, args });
        return -made;
      };
      window.clearTimeout = (id) => {
        if (!(id < 0)) return real.clearTimeout(id);
        held = held.filter((t) => t.id !== id);
        real.clearTimeout(moved.get(id));
      };
    }
    const runTimers = () => {
      window.setTimeout = real.setTimeout;
      for (const t of held) moved.set(t.id, window.setTimeout(t.f, t.due - at, ...t.args));
      held = [];
    };
    window.zelphClock = {
      advance(ms) {
        const end = at + ms;
        for (;;) {
          const due = held.filter((t) => t.due <= end).sort((a, b) => a.due - b.due || b.id - a.id)[0];
          if (!due) break;
          held = held.filter((t) => t !== due);
          at = due.due;
          due.f(...due.args);
        }
        at = end;
      },
      runTimers,
      release() {
        if (withTimers) runTimers();
        delete performance.now;
      },
    };
  }, timers);
  return {
    advance: (ms) => page.evaluate((t) => window.zelphClock.advance(t), ms),
    runTimers: () => page.evaluate(() => window.zelphClock.runTimers()),
    release: () => page.evaluate(() => window.zelphClock.release()),
  };
}

// The RGB of the page's canvas (a copy is read, so the canvas itself is never read back),
// or of a PNG the browser decodes: { width, height, at(x, y) -> 0xRRGGBB, count(rect, colour) }.
async function Pixels(page, png = null) {
  const { width, height, data } = await page.evaluate(async (encoded) => {
    const source = encoded
      ? await createImageBitmap(new Blob([Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0))], { type: 'image/png' }))
      : document.getElementById('screen');
    const c = new OffscreenCanvas(source.width, source.height);
    const context = c.getContext('2d', { willReadFrequently: true });
    context.drawImage(source, 0, 0);
    const pixels = context.getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 4)
      text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
    return { width: c.width, height: c.height, data: btoa(text) };
  }, png);
  const bytes = Buffer.from(data, 'base64');
  return {
    width, height,
    at: (x, y) => { const i = (y * width + x) * 3; return (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2]; },
    count(rect, colour) {
      let n = 0;
      for (let y = rect.top; y < rect.bottom; ++y)
        for (let x = rect.left; x < rect.right; ++x) n += this.at(x, y) === colour;
      return n;
    },
  };
}

// The canvas's pixels in desktop coordinates.
export function Canvas(page) { return Pixels(page); }

// A PNG decoded by the browser.
export function DecodePng(page, file) { return Pixels(page, fs.readFileSync(file).toString('base64')); }

// A scene compressed into an address's fragment as Share writes it, for scenes made by hand.
export function ShareFragment(page, text) {
  return page.evaluate(async (t) => {
    const stream = new Blob([t]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
    return '#journal=' + btoa(String.fromCharCode(...bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }, text);
}

export function Messages(page) { return page.evaluate(() => window.zelph.messages.slice()); }
