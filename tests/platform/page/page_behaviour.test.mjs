// The page's own behaviours in a real browser, as a visitor meets them: the canvas follows
// the browser window's size and keeps the windows in view; losing and regaining the focus
// leaves the menus and captions as they should be; a drag or a key goes on across the
// canvas's edge.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Canvas, CanvasWhen, OpenPage, Settle, StartBrowser, kEngine } from './browser.mjs';

const kActiveCaption = 0x000080;
const kCaption = 20;   // the caption bar above a window's surface
const kMenuBar = 18;   // the menu bar at the top of the main window's surface
const kGrip = 32;      // at least this much of a caption stays on the desktop

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

async function MainWindow(page) {
  await page.waitForFunction(() => window.zelph.windows.some((w) => w.title === 'ZELPH' && w.visible));
  return page.evaluate(() => window.zelph.windows.find((w) => w.title === 'ZELPH'));
}

// Waits until the main window is told to be where `wanted` says, and gives it.
async function MainWindowWhen(page, wanted) {
  await page.waitForFunction(`(${wanted})(window.zelph.windows.find((w) => w.title === 'ZELPH'))`, { timeout: 30000 });
  return MainWindow(page);
}

function Count(c, r, colour) {
  let n = 0;
  for (let y = Math.max(0, r.top); y < Math.min(c.height, r.bottom); ++y)
    for (let x = Math.max(0, r.left); x < Math.min(c.width, r.right); ++x) n += c.at(x, y) === colour;
  return n;
}

const CaptionRow = (w) => ({ left: w.x, top: w.y - kCaption + 4, right: w.x + w.width, bottom: w.y - kCaption + 5 });
const MenuBar = (w) => ({ left: w.x, top: w.y, right: w.x + w.width, bottom: w.y + kMenuBar });

// A left-button drag of the main window's caption, in steps, released at (toX, toY).
async function DragCaption(page, w, toX, toY) {
  const fromX = w.x + 100, fromY = w.y - 10;
  await page.mouse.move(fromX, fromY);
  await page.mouse.down();
  for (let i = 1; i <= 4; ++i) await page.mouse.move(fromX + (toX - fromX) * i / 4, fromY + (toY - fromY) * i / 4);
  await page.mouse.up();
}

describe(`the page in ${kEngine}`, () => {
  // The main window is first dragged towards the corner the page then loses.
  const resizes = [
    { from: [800, 600], to: [600, 800], dragTo: [740, 300] },
    { from: [800, 600], to: [480, 320], dragTo: [700, 560] },
    { from: [600, 800], to: [1000, 700], dragTo: [300, 700] },
  ];
  for (const { from, to, dragTo } of resizes) {
    test(`a browser window going from ${from.join(' x ')} to ${to.join(' x ')} refits the canvas and keeps the main window in view`, async () => {
      const page = await OpenPage(session, '', { width: from[0], height: from[1] });
      const before = await MainWindow(page);
      await DragCaption(page, before, ...dragTo);
      await Settle(page);  // the window follows each step of the drag: its place once the release is handled
      const dragged = await MainWindow(page);
      assert.notDeepEqual([dragged.x, dragged.y], [before.x, before.y], 'the drag moved the window');
      await page.setViewport({ width: to[0], height: to[1] });
      // The canvas fills the room the page gives the desktop beside its bar, one canvas
      // pixel a CSS pixel at this ratio.
      await page.waitForFunction(() => {
        const c = document.getElementById('screen'), desk = document.getElementById('desk');
        return c.width === desk.clientWidth && c.height === desk.clientHeight && desk.clientWidth > 0;
      }, { timeout: 30000 });
      const { box, room } = await page.evaluate(() => {
        const rect = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
        return { box: rect(document.getElementById('screen')), room: rect(document.getElementById('desk')) };
      });
      assert.deepEqual(box, room, "the canvas fills the desktop's room");
      assert.ok(room.right <= to[0] && room.bottom <= to[1], 'the desktop lies within the page');
      const canvasSize = [room.right - room.left, room.bottom - room.top];
      // A caption within reach: its top on the canvas and a grip of it across.
      const inView = `(w) => w.y - ${kCaption} >= 0 && w.y - ${kCaption} + 4 < ${canvasSize[1]} &&
        Math.min(w.x + w.width, ${canvasSize[0]}) - Math.max(w.x, 0) >= ${kGrip}`;
      const kept = await MainWindowWhen(page, inView);
      if (dragged.x + dragged.width <= canvasSize[0] && dragged.y + dragged.height <= canvasSize[1])
        assert.deepEqual([kept.x, kept.y], [dragged.x, dragged.y], 'a window that still fits stays where it was');
      await CanvasWhen(page, (c) => Count(c, CaptionRow(kept), kActiveCaption) >= 10, 'the caption where it now is');
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('losing the focus leaves no menu selected and no key held; coming back, the keys work again', async () => {
    const page = await OpenPage(session);
    const main = await MainWindow(page);
    const bar = MenuBar(main);
    const selected = (c) => Count(c, bar, kActiveCaption) > 100;
    await CanvasWhen(page, (c) => !selected(c), 'the menu bar at rest');
    await page.keyboard.press('Alt');
    await CanvasWhen(page, selected, 'the first menu selected after Alt');
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await CanvasWhen(page, (c) => !selected(c), 'the menu bar at rest after the page lost the focus');
    // Alt went down, and the page lost the focus before it came up: no Alt is held after.
    await page.keyboard.down('Alt');
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await page.keyboard.up('Alt');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await Settle(page);
    const c = await Canvas(page);
    assert.ok(!selected(c), 'a lost Alt selects no menu');
    assert.ok(Count(c, CaptionRow(main), kActiveCaption) > main.width / 2, 'the caption is drawn as before');
    await page.keyboard.press('Alt');
    await CanvasWhen(page, selected, 'the first menu selected after Alt, the focus back');
    await page.keyboard.press('Escape');
    await CanvasWhen(page, (c) => !selected(c), 'the menu bar at rest after Esc');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('a program asleep until input wakes at once for a key and for the bar\'s Help, not at its next look', async () => {
    const page = await OpenPage(session);
    const bar = MenuBar(await MainWindow(page));
    const selected = (c) => Count(c, bar, kActiveCaption) > 100;
    // The program's own look after a quiet second never comes: only the page can wake it.
    // A withheld look is told by its negative id, which the waking clears.
    await page.evaluate(() => {
      const later = window.setTimeout, clear = window.clearTimeout;
      let withheld = 0;
      window.asleep = false;
      window.setTimeout = (f, ms, ...rest) => (ms >= 1000 ? ((window.asleep = true), -++withheld) : later(f, ms, ...rest));
      window.clearTimeout = (id) => (id < 0 ? (window.asleep = false) : clear(id));
    });
    const Asleep = () => page.waitForFunction(() => window.asleep);
    await Asleep();
    await page.keyboard.press('Alt');
    await CanvasWhen(page, selected, 'the first menu selected after Alt');
    await page.keyboard.press('Escape');
    await CanvasWhen(page, (c) => !selected(c), 'the menu bar at rest after Esc');
    await Asleep();
    // Enter on the focused button is the page's own key: only the bar's request reaches the program.
    await page.focus('#help');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.zelph.windows.some((w) => /Help/.test(w.title) && w.visible));
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('a change in a window is copied onto the canvas, not the whole desktop again', async () => {
    const page = await OpenPage(session);
    const main = await MainWindow(page);
    const selected = (c) => Count(c, MenuBar(main), kActiveCaption) > 100;
    await CanvasWhen(page, (c) => !selected(c), 'the menu bar at rest');
    await Settle(page);
    // Every rectangle the page puts onto a canvas from here on (its own, or the
    // OffscreenCanvas behind it).
    await page.evaluate(() => {
      window.painted = [];
      for (const kind of [CanvasRenderingContext2D, OffscreenCanvasRenderingContext2D]) {
        const put = kind.prototype.putImageData;
        kind.prototype.putImageData = function (pixels, x, y, ...rest) {
          window.painted.push({ left: x, top: y, right: x + pixels.width, bottom: y + pixels.height });
          return put.call(this, pixels, x, y, ...rest);
        };
      }
    });
    await page.keyboard.press('Alt');
    await CanvasWhen(page, selected, 'the first menu selected after Alt');
    await Settle(page);
    const painted = await page.evaluate(() => window.painted);
    assert.ok(painted.length > 0, 'the selected menu was copied onto the canvas');
    // The main window with its frame and caption.
    const frame = { left: main.x - 8, top: main.y - kCaption - 8, right: main.x + main.width + 8, bottom: main.y + main.height + 8 };
    for (const r of painted)
      assert.ok(r.left >= frame.left && r.top >= frame.top && r.right <= frame.right && r.bottom <= frame.bottom,
        `a menu selected in the main window at ${main.x},${main.y} ${main.width} x ${main.height} copied ${JSON.stringify(r)}`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the wheel scrolls the help text, a notch toward the visitor down and away up; a sideways wheel leaves it', async () => {
    const page = await OpenPage(session);
    await page.click('#help');
    await page.waitForFunction(() => window.zelph.windows.some((w) => /Help/.test(w.title) && w.visible));
    const viewer = await page.evaluate(() => window.zelph.windows.find((w) => /Help/.test(w.title)));
    await page.mouse.click(viewer.x + 60, viewer.y - 10);  // its caption: the keys go to the viewer
    const area = { left: viewer.x, top: viewer.y, right: viewer.x + viewer.width, bottom: viewer.y + viewer.height };
    const Rows = (c) => {
      const rows = [];
      for (let y = area.top; y < area.bottom; ++y)
        for (let x = area.left; x < area.right; ++x) rows.push(c.at(x, y));
      return rows.join(',');
    };
    const Shown = async () => Rows(await Canvas(page));
    // The viewer's picture once it has changed from `from` and settled.
    const ShownAfter = async (from, what) => {
      await CanvasWhen(page, (c) => Rows(c) !== from, what);
      await Settle(page);
      return Shown();
    };
    await Settle(page);
    const top = await Shown();
    await page.mouse.move(viewer.x + viewer.width / 2, viewer.y + viewer.height / 2);
    await page.mouse.wheel({ deltaY: 100 });
    const down = await ShownAfter(top, 'the text scrolled down by the wheel');
    // A sideways turn, then Up (a line): the text must end a notch less a line down, not at the top.
    await page.mouse.wheel({ deltaX: 100, deltaY: 0 });
    await page.keyboard.press('ArrowUp');
    const up = await ShownAfter(down, 'the text a line up');
    assert.notEqual(up, top, 'a sideways wheel scrolled the text up');
    await page.mouse.wheel({ deltaY: -100 });
    assert.equal(await ShownAfter(up, 'the text scrolled up by the wheel'), top, 'a notch away from the visitor goes back to the top');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // Where a pointer can leave the canvas: onto a note of the page beside its bar and,
  // where the browser lets a test's pointer go there (not firefox's driver), out of the
  // page above it. Either way the main window's menu bar stays on the canvas.
  const outsides = [{ where: 'a note beside the bar', x: 760, y: 360 }];
  if (kEngine !== 'firefox') outsides.push({ where: 'outside the page', x: 300, y: -40 });
  // A note of many lines, below the bar's buttons.
  const kLog = Array.from({ length: 20 }, (_, i) => `message ${i + 1}`).join('\n');
  const Note = (page) => page.evaluate((log) => window.zelphNote(log, { stays: true }), kLog);
  for (const outside of outsides) {
    test(`a caption drag carried onto ${outside.where} and released there ends there`, async () => {
      const page = await OpenPage(session);
      await Note(page);
      const before = await MainWindow(page);
      if (outside.y >= 0) {
        assert.ok(await page.evaluate((x, y) => document.elementFromPoint(x, y).closest('.note') !== null, outside.x, outside.y),
          'the note lies there');
      }
      // Released over the outside place, at least 200 pixels right of where the caption was
      // taken (DragCaption takes it at x + 100).
      await DragCaption(page, before, Math.max(outside.x, before.x + 300), outside.y);
      // The window follows the drag to the release (kept within reach), and no further.
      await Settle(page);  // the window follows each step of the drag: its place once the release is handled
      const released = await MainWindow(page);
      assert.ok(released.x > before.x + 100, `the window followed the drag: ${before.x} to ${released.x}`);
      await page.mouse.move(200, 200);
      await page.mouse.move(100, 150);
      await page.keyboard.press('Alt');  // a key with the pointer back: handled after the moves
      await CanvasWhen(page, (c) => Count(c, MenuBar(released), kActiveCaption) > 100, 'the menu selected');
      const still = await MainWindow(page);
      assert.deepEqual([still.x, still.y], [released.x, released.y], 'the window stays where it was let go');
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test(`keys go to the program with the pointer on ${outside.where}`, async () => {
      const page = await OpenPage(session);
      await Note(page);
      const main = await MainWindow(page);
      await page.mouse.move(main.x + 50, main.y + 100);
      await page.mouse.move(outside.x, outside.y);
      await page.keyboard.press('Alt');
      await page.keyboard.press('ArrowRight');
      // The second bar item selected: the highlight lies right of the first item.
      await CanvasWhen(page, (c) => Count(c, { ...MenuBar(main), left: main.x + 40 }, kActiveCaption) > 100 &&
        Count(c, { ...MenuBar(main), right: main.x + 30 }, kActiveCaption) === 0, 'the second menu selected');
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});
