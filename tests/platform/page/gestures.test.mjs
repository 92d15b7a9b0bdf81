// Gestures that follow the fingers, and the wheel: a pinch or a spread ends at the zoom it
// began at times the ratio of the fingers' distances, however quickly it was made, and
// fingers brought back give that zoom back; two fingers moving together pan without
// zooming; a touch that began off the canvas is the browser's; the wheel and the bar's
// Zoom in and Zoom out step the zoom, a touchpad's small turns adding up to notches; the
// mirror's zoom slider asks a zoom with its keys and follows the zoom; a shared address
// replays all of it. The tests wait on the zoom the page reports (window.zelph.zoom) and
// on the frames it draws.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Canvas, Frames, MouseAndTouch, OpenPage, Settle, kEngine } from './browser.mjs';

const sessions = MouseAndTouch();

// One desktop pixel a CSS pixel, with room around the main window for the fingers.
const kScreen = { width: 1000, height: 700, scale: 1 };
const kWait = { polling: 50, timeout: 60000 };

function Script(lines) { return '?script=' + encodeURIComponent(lines.join('\n')); }

// The page with the animation running at `zoom`, the centre of the picture, and every
// zoom the page hears from then on in window.zooms.
async function Running(touch, zoom) {
  const page = await OpenPage(sessions.on(touch), Script(['menu Run', `zoom to ${zoom}`]), kScreen);
  await page.waitForFunction((z) => window.zelph.zoom && window.zelph.zoom.zoom === z, kWait, zoom);
  await page.evaluate(() => {
    window.zooms = [];
    const told = Module.onZoom;
    Module.onZoom = (zoom, target, most) => {
      window.zooms.push({ zoom, target });
      told(zoom, target, most);
    };
  });
  const main = await page.evaluate(() => window.zelph.windows.find((w) => w.title.startsWith('ZELPH')));
  return { page, main, centre: { x: main.x + main.width / 2, y: main.y + 19 + (main.height - 19) / 2 } };
}

// Waits until the program's zoom has reached its target and the target is `want` (within
// `slack`), after two more frames, so that the last input given is handled; gives the zoom.
async function Reached(page, want, slack = 0) {
  await Frames(page, 2);
  await page.waitForFunction((w, s) => {
    const z = window.zelph.zoom;
    return Math.abs(z.target - w) <= s && z.zoom === z.target;
  }, kWait, want, slack);
  return page.evaluate(() => window.zelph.zoom.zoom);
}

// Two fingers land `from` CSS pixels apart across the centre and move, in `steps` moves,
// to `to` apart (or through each distance of a list); after each move `between` runs.
async function Fingers(page, centre, from, to, steps, between = async () => {}) {
  const a = await page.touchscreen.touchStart(centre.x - from / 2, centre.y);
  const b = await page.touchscreen.touchStart(centre.x + from / 2, centre.y);
  const ends = Array.isArray(to) ? to : [to];
  let at = from;
  for (const end of ends) {
    for (let i = 1; i <= steps; ++i) {
      const apart = at + (end - at) * i / steps;
      await a.move(centre.x - apart / 2, centre.y);
      await b.move(centre.x + apart / 2, centre.y);
      await between();
    }
    at = end;
  }
  await a.end();
  await b.end();
}

describe(`gestures and the wheel in ${kEngine}`, () => {
  test('a pinch or a spread ends at the zoom it began at times the fingers\' ratio, quickly made or slowly', async () => {
    const { page, centre } = await Running(true, 20);
    const kApart = 160;
    for (const ratio of [0.25, 0.5, 0.75, 1.5, 2, 3]) {
      const want = Math.min(50, Math.round(20 * ratio)), ends = {};
      for (const [pace, steps, between] of [['quick', 2, undefined], ['slow', 12, () => Frames(page, 1)]]) {
        await page.evaluate(() => Module.zoomTo(20));
        await Reached(page, 20);
        await Fingers(page, centre, kApart, kApart * ratio, steps, between);
        ends[pace] = await Reached(page, want, 1);
      }
      assert.ok(Math.abs(ends.quick - ends.slow) <= 1, `ratio ${ratio}: quickly ${ends.quick}, slowly ${ends.slow}`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('fingers spread and brought back give the zoom back; two moving together pan without zooming', async () => {
    const { page, centre } = await Running(true, 20);
    await Fingers(page, centre, 160, [256, 160], 8, () => Frames(page, 1));
    assert.equal(await Reached(page, 20), 20);
    const highest = await page.evaluate(() => Math.max(...window.zooms.map((z) => z.zoom)));
    assert.ok(highest > 24, `the zoom went up to ${highest} on the way`);
    await page.evaluate(() => { window.zooms = []; });
    const a = await page.touchscreen.touchStart(centre.x - 40, centre.y);
    const b = await page.touchscreen.touchStart(centre.x + 40, centre.y);
    for (let i = 1; i <= 10; ++i) {
      await a.move(centre.x - 40 + 4 * i, centre.y + 2 * i);
      await b.move(centre.x + 40 + 4 * i, centre.y + 2 * i);
    }
    await a.end();
    await b.end();
    await Frames(page, 4);
    assert.deepEqual(await page.evaluate(() => window.zooms), [], 'the pan zoomed');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('a touch that began on the bar is the browser\'s to pan or zoom with; one on the desktop is the program\'s', async () => {
    const { page, centre } = await Running(true, 20);
    await page.evaluate(() => {
      window.moves = [];
      window.addEventListener('touchmove', (e) => {
        window.moves.push({ on: e.target.closest('[id]').id, cancelled: e.defaultPrevented });
      });
    });
    const pause = await page.$eval('#pause', (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    const finger = await page.touchscreen.touchStart(pause.x, pause.y);
    for (let i = 1; i <= 4; ++i) await finger.move(pause.x + 3 * i, pause.y + 5 * i);
    await finger.end();
    const onBar = await page.evaluate(() => window.moves.splice(0));
    assert.ok(onBar.length > 0, 'the finger moved over the bar');
    assert.deepEqual(onBar.filter((m) => m.on !== 'pause' || m.cancelled), [], 'no move on the bar was cancelled');
    await Fingers(page, centre, 160, 240, 4);
    assert.equal(await Reached(page, 30, 1) > 25, true, 'the pinch on the canvas zoomed');
    const onCanvas = await page.evaluate(() => window.moves);
    // The picture's fingers land on the mirror's zoom slider, which lies on the canvas.
    assert.ok(onCanvas.length > 0 && onCanvas.every((m) => /^zm-/.test(m.on)), JSON.stringify(onCanvas));
    assert.ok(onCanvas.some((m) => m.cancelled), 'the desktop keeps its fingers from the browser');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // A third finger is none of the pinch's: its landing, moves and lifting tell the player
  // nothing, and the first two go on from the distance they had as the second landed.
  test('a third finger during a pinch changes nothing: the pinch goes on from the first two', async () => {
    const { page, centre } = await Running(true, 20);
    const a = await page.touchscreen.touchStart(centre.x - 80, centre.y);
    const b = await page.touchscreen.touchStart(centre.x + 80, centre.y);
    const Apart = async (...distances) => {
      for (const apart of distances) {
        await a.move(centre.x - apart / 2, centre.y);
        await b.move(centre.x + apart / 2, centre.y);
      }
    };
    await Apart(200, 240);
    assert.equal(await Reached(page, 30), 30);
    await page.evaluate(() => { window.zooms = []; });
    const third = await page.touchscreen.touchStart(centre.x - 100, centre.y + 80);
    for (let i = 1; i <= 6; ++i) await third.move(centre.x - 100 + 30 * i, centre.y + 80 - 10 * i);
    assert.equal(await Reached(page, 30), 30);
    await third.end();
    assert.equal(await Reached(page, 30), 30);
    assert.deepEqual(await page.evaluate(() => window.zooms), [], 'the third finger zoomed');
    await Apart(280, 320);
    assert.equal(await Reached(page, 40), 40);
    await a.end();
    await b.end();
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the wheel over the picture zooms a notch at a time: a quarter in, a fifth out', async () => {
    const { page, centre } = await Running(false, 10);
    await page.mouse.move(centre.x, centre.y);
    for (const [deltaY, want] of [[-100, 13], [-100, 16], [100, 13], [100, 10], [100, 8]]) {
      await page.mouse.wheel({ deltaY });
      assert.equal(await Reached(page, want), want, `a turn of ${deltaY}`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // Each row turns the wheel by the pixels listed (a touchpad's small turns, a mouse's
  // notch of 100 pixels or of 53 as some browsers turn it), or by lines, from where the row
  // before left the zoom and what it turned beyond whole notches.
  test('a touchpad\'s many small turns add up to the notches a mouse\'s wheel turns over the same distance', async () => {
    const { page, centre } = await Running(false, 10);
    await page.mouse.move(centre.x, centre.y);
    const Many = (count, deltaY) => Array(count).fill(deltaY);
    const kTurns = [
      { what: '19 small turns in: not yet a notch', pixels: Many(19, -5), want: 10 },
      { what: 'the 20th makes 100 pixels', pixels: [-5], want: 13 },
      { what: '40 small turns in: two notches', pixels: Many(40, -5), want: 20 },
      { what: 'a mouse\'s notch in', pixels: [-100], want: 25 },
      { what: '20 small turns out', pixels: Many(20, 5), want: 20 },
      { what: 'a mouse\'s notch of 53 pixels out', pixels: [53], want: 16 },
      { what: 'three lines out', lines: 3, want: 13 },
      { what: 'a small turn in, then four out', pixels: [-30, 25, 25, 25, 25], want: 10 },
    ];
    for (const t of kTurns) {
      if (t.lines) {
        await page.evaluate((at, lines) => document.getElementById('screen').dispatchEvent(new WheelEvent('wheel',
          { deltaY: lines, deltaMode: WheelEvent.DOM_DELTA_LINE, clientX: at.x, clientY: at.y, bubbles: true, cancelable: true })),
        centre, t.lines);
      }
      for (const deltaY of t.pixels || []) await page.mouse.wheel({ deltaY });
      assert.equal(await Reached(page, t.want), t.want, t.what);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the zoom slider on the picture: its keys and a screen reader\'s arrows ask a zoom, and it follows the wheel\'s', async () => {
    const kSlider = '#mirror [role=slider][aria-label=Zoom]';
    const Slider = (page) => page.$eval(kSlider, (el) => ['valuenow', 'valuemin', 'valuemax', 'valuetext', 'disabled']
      .map((a) => el.getAttribute('aria-' + a)).concat(el.getAttribute('tabindex')));
    const Reads = (page, want) => page.waitForFunction((s, w) => {
      const el = document.querySelector(s);
      return el && el.getAttribute('aria-valuenow') === String(w) && el.getAttribute('aria-valuetext') === `${w} of 50`;
    }, kWait, kSlider, want);

    const idle = await OpenPage(sessions.mouse, '', kScreen);
    await idle.waitForSelector(kSlider, kWait);
    assert.deepEqual((await Slider(idle)).slice(4), ['true', '-1'], 'before Run the slider takes nothing');
    await idle.close();

    const { page, centre } = await Running(false, 10);
    await Reads(page, 10);
    assert.deepEqual(await Slider(page), ['10', '1', '50', '10 of 50', null, '0']);
    await page.focus(kSlider);
    for (const [key, want] of [['ArrowRight', 11], ['ArrowUp', 12], ['ArrowLeft', 11], ['PageUp', 16], ['PageDown', 11],
      ['End', 50], ['Home', 1], ['ArrowDown', 1]]) {
      await page.keyboard.press(key);
      assert.equal(await Reached(page, want), want, key);
      await Reads(page, want);
    }
    // Keys quicker than the program's frames add up.
    for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowRight');
    assert.equal(await Reached(page, 4), 4);
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Zoom');
    // A screen reader's increment and decrement: its activation of the slider's arrows.
    for (const [arrow, want] of [['Raise Zoom', 5], ['Raise Zoom', 6], ['Lower Zoom', 5]]) {
      await page.$eval(`#mirror [aria-label="${arrow}"]`, (el) => el.click());
      assert.equal(await Reached(page, want), want, arrow);
    }
    await page.mouse.move(centre.x, centre.y);
    await page.mouse.wheel({ deltaY: -100 });
    assert.equal(await Reached(page, 6), 6);
    await Reads(page, 6);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the bar\'s Zoom in and Zoom out step the zoom as a notch does; a zoom asked beyond the range is clamped', async () => {
    const { page } = await Running(false, 10);
    for (const [button, want] of [['zoom-in', 13], ['zoom-in', 16], ['zoom-out', 13]]) {
      await page.click(`#${button}`);
      assert.equal(await Reached(page, want), want, button);
    }
    // The one function a slider of the page's may call too.
    for (const [asked, want] of [[99, 50], [-5, 1], [20, 20]]) {
      await page.evaluate((z) => Module.zoomTo(z), asked);
      assert.equal(await Reached(page, want), want, `zoomTo(${asked})`);
    }
    assert.deepEqual(await page.evaluate(() => window.zelph.zoom.most), 50);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // Paused half way to a target, the picture shows the frame the player's button went
  // down at: the replay must give the same zoom at the same frame.
  test('a shared address replays the pinch, the wheel and the bar\'s zoom to the same zoom and picture', async () => {
    const { page, centre } = await Running(true, 10);
    await Fingers(page, centre, 160, 240, 6, () => Frames(page, 1));
    await Reached(page, 15, 1);
    await page.mouse.move(centre.x, centre.y);
    await page.mouse.wheel({ deltaY: 100 });
    await page.click('#zoom-in');
    await page.evaluate(() => Module.zoomTo(50));
    await page.waitForFunction(() => window.zelph.zoom.zoom >= 25, kWait);
    await page.keyboard.press('Pause');
    await page.waitForFunction(() => window.zelph.paused, kWait);
    await Settle(page);
    const zoom = await page.evaluate(() => window.zelph.zoom.zoom);
    assert.ok(zoom < 50, `paused at ${zoom}, on the way`);
    const made = await Canvas(page);
    await page.click('#share');
    await page.waitForFunction(() => window.zelph.shared, kWait);
    const address = await page.evaluate(() => window.zelph.shared);
    await page.close();

    const fresh = await sessions.touch.browser.newPage();
    await fresh.setViewport({ ...kScreen, deviceScaleFactor: 1, hasTouch: true });
    await fresh.goto(address);
    await fresh.waitForFunction(() => window.zelph.replay && window.zelph.replay.finished, kWait);
    await Settle(fresh);
    assert.equal(await fresh.evaluate(() => window.zelph.zoom.zoom), zoom);
    const replayed = await Canvas(fresh);
    let differ = 0;
    for (let y = 0; y < made.height; ++y)
      for (let x = 0; x < made.width; ++x) differ += made.at(x, y) !== replayed.at(x, y);
    assert.equal(differ, 0, `${differ} pixels differ`);
    await fresh.close();
  });
});
