// The page in a real browser, Debian's chromium or firefox-esr (ZELPH_BROWSER chooses; the
// test run starts each test file once per engine): a private profile that also takes the
// downloads, the build served on 127.0.0.1 only, and what the tests read back (canvas pixels, the page's messages,
// console errors).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../../../tools/serve_web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kSource = path.resolve(here, '../../../..');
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

// Opens the page with the given address query, waits for its first picture, and keeps
// every console error and warning and every page error in `problems`. The page is on a
// touch screen where the session is (StartBrowser's `touch`).
export async function OpenPage(session, query = '', { width = 800, height = 600, scale = 1 } = {}) {
  const page = await session.browser.newPage();
  page.problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') page.problems.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: !!session.touch });
  await page.goto(session.address + query);
  await page.waitForFunction(() => window.zelph && (window.zelph.paints > 0 || window.zelph.ended !== null),
    { timeout: 30000 });
  return page;
}

// Waits until the program has shown `n` more pictures (animation frames).
export async function Frames(page, n) {
  const start = await page.evaluate(() => window.zelph.paints);
  await page.waitForFunction((until) => window.zelph.paints >= until, { timeout: 30000 }, start + n);
}

// Waits until the page's script, if it was given one, has run to its end, and then until
// the canvas has not changed for 100 ms (the program handled the input). A loaded machine
// can leave more than 100 ms between two frames of a script, so its end is waited for.
export async function Settle(page) {
  if (await page.evaluate(() => new URLSearchParams(location.search).has('script')))
    await page.waitForFunction(() => window.zelph.ended !== null ||
      (window.zelph.script && window.zelph.script.done >= window.zelph.script.total), { timeout: 60000 });
  await page.evaluate(async () => {
    for (let last = -1; last !== window.zelph.paints;) {
      last = window.zelph.paints;
      await new Promise((r) => setTimeout(r, 100));
    }
  });
}

// The canvas's pixels in desktop coordinates: { width, height, at(x, y) -> 0xRRGGBB }.
export async function Canvas(page) {
  const { width, height, data } = await page.evaluate(() => {
    // A copy is read, so the page's own canvas is never read back.
    const shown = document.getElementById('screen');
    const c = new OffscreenCanvas(shown.width, shown.height);
    const context = c.getContext('2d', { willReadFrequently: true });
    context.drawImage(shown, 0, 0);
    const pixels = context.getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 4)
      text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
    return { width: c.width, height: c.height, data: btoa(text) };
  });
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

// A PNG decoded by the browser, as { width, height, at(x, y) }.
export async function DecodePng(page, file) {
  const encoded = fs.readFileSync(file).toString('base64');
  const { width, height, data } = await page.evaluate(async (png) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = c.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 4) text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
    return { width: c.width, height: c.height, data: btoa(text) };
  }, encoded);
  const bytes = Buffer.from(data, 'base64');
  return { width, height, at: (x, y) => { const i = (y * width + x) * 3; return (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2]; } };
}

export function Messages(page) { return page.evaluate(() => window.zelph.messages.slice()); }
