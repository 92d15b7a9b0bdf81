// Each button of the page's bar, and the hint's close, as a shared address replays it:
// the replay ends in the state the session ended in, running or paused alike, with the
// same windows, the same hint, and (where the animation is held) the same canvas.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Canvas, OpenPage, Settle, StartBrowser, kEngine } from './browser.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

const kRunning = '?script=' + encodeURIComponent('menu Run\nframes 10');

function Paints(page) { return page.evaluate(() => window.zelph.paints); }

// The bar's button clicked, and the page given time to carry it out: the program's next
// frames, or (while paused) its answer to the button.
async function Click(page, id, until = null) {
  const paints = await Paints(page);
  await page.click(`#${id}`);
  if (until) await page.waitForFunction(until, { polling: 50 });
  else await page.waitForFunction((n) => window.zelph.paints > n + 3, { polling: 50 }, paints);
}

const Paused = (want) => `window.zelph.paused === ${want}`;
const HasWindow = (title) => `window.zelph.windows.some((w) => w.title === ${JSON.stringify(title)} && w.visible)`;

// Waits until the address's script, if any, has run its last line.
function ScriptDone(page) {
  return page.waitForFunction(() => !window.zelph.script || window.zelph.script.done >= window.zelph.script.total,
    { timeout: 60000, polling: 50 });
}

// What a replay must give back of the session's end: a still picture once it is still,
// a running one some frames on.
async function StateOf(page, running) {
  if (running && !(await page.evaluate(() => window.zelph.paused)))
    await page.waitForFunction((n) => window.zelph.paints > n + 3, { polling: 50 }, await Paints(page));
  else await Settle(page);
  const state = await page.evaluate(() => ({
    paused: window.zelph.paused,
    pauseButton: document.getElementById('pause').textContent,
    hint: !document.getElementById('hint').hidden,
    windows: window.zelph.windows.filter((w) => w.visible).map((w) => `${w.title} ${w.x},${w.y} ${w.width}x${w.height}`).sort(),
  }));
  if (state.paused || !running) state.canvas = await Canvas(page);
  return state;
}

function SameState(replayed, made, name) {
  const { canvas: a, ...rest } = replayed;
  const { canvas: b, ...wanted } = made;
  assert.deepEqual(rest, wanted, name);
  if (!b) return;
  let differ = 0;
  for (let y = 0; y < b.height; ++y) for (let x = 0; x < b.width; ++x) differ += a.at(x, y) !== b.at(x, y);
  assert.equal(differ, 0, `${name}: ${differ} pixels of the held picture differ`);
}

// Each case starts from the address given and ends where its state is compared.
const kCases = [
  { name: 'Pause', start: kRunning, act: async (page) => Click(page, 'pause', Paused(true)) },
  // The bar's Step is Shift+Pause: Pause, Step, Pause leaves the animation running.
  {
    name: 'Pause, Step and Pause', start: kRunning, act: async (page) => {
      await Click(page, 'pause', Paused(true));
      await Click(page, 'step', `window.zelph.paints > ${await Paints(page)}`);
      await Click(page, 'pause', Paused(false));
    },
  },
  {
    name: 'Pause and Step twice', start: kRunning, act: async (page) => {
      await Click(page, 'pause', Paused(true));
      for (let i = 0; i < 2; ++i) await Click(page, 'step', `window.zelph.paints > ${await Paints(page)}`);
    },
  },
  // A screenshot is no action: the replay saves none.
  {
    name: 'Screenshot', start: kRunning, act: async (page) => {
      await Click(page, 'pause', Paused(true));
      await Click(page, 'screenshot', 'window.zelph.downloads.length > 0');
      // The title names the picture for a few seconds.
      await page.waitForFunction(() => !document.title.includes('saved'), { timeout: 10000, polling: 50 });
    },
  },
  {
    name: 'Record and Stop', start: kRunning, act: async (page) => {
      await Click(page, 'record');
      await Click(page, 'record', 'window.zelph.downloads.length > 0');
    },
  },
  // Share writes nothing down: a later Share replays all the session.
  { name: 'Share', start: kRunning, act: async (page) => { await Click(page, 'share', 'window.zelph.shared'); await Click(page, 'pause', Paused(true)); } },
  // Where the browser grants full screen, the desktop takes the screen's size and back.
  {
    name: 'Full screen and back', start: kRunning, act: async (page) => {
      await Click(page, 'fullscreen');
      await Click(page, 'fullscreen');
      await Click(page, 'pause', Paused(true));
    },
  },
  { name: 'Help', start: kRunning, act: async (page) => Click(page, 'help', HasWindow('Zelph Help')) },
  {
    name: 'the hint closed', start: '', act: async (page) => {
      await page.waitForFunction(() => !document.getElementById('hint').hidden, { polling: 50 });
      await Click(page, 'hint-close', () => document.getElementById('hint').hidden);
    },
  },
];

describe(`the bar's buttons in a shared replay, in ${kEngine}`, () => {
  for (const c of kCases) {
    test(c.name, async () => {
      const page = await OpenPage(session, c.start);
      await ScriptDone(page);
      await c.act(page);
      const made = await StateOf(page, c.start === kRunning);
      await page.evaluate(() => { window.zelph.shared = null; });
      await page.click('#share');
      await page.waitForFunction(() => window.zelph.shared, { polling: 50 });
      const { address, kind } = await page.evaluate(() => ({ address: window.zelph.shared, kind: window.zelph.sharedKind }));
      assert.equal(kind, 'replay', 'a short session is shared as its replay');
      await page.close();

      const fresh = await session.browser.newPage();
      await fresh.setViewport({ width: 800, height: 600 });
      await fresh.goto(address);
      await fresh.waitForFunction(() => window.zelph.replay && window.zelph.replay.finished, { timeout: 60000, polling: 50 });
      SameState(await StateOf(fresh, c.start === kRunning), made, c.name);
      assert.deepEqual(await fresh.evaluate(() => window.zelph.messages), []);
      assert.deepEqual(await fresh.evaluate(() => window.zelph.downloads.map((d) => d.name)), [], 'the replay saves nothing');
      await fresh.close();
    });
  }
});
