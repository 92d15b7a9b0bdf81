// The first-step hint: just below the main window, over no window, where the desktop has
// room for it there, to the pixel and at any scale; else (a phone's maximised window, a
// window dragged low, a page a pixel short) with the page's notes beside the bar; it
// follows the main window as it moves.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { MouseAndTouch, OpenPage, kEngine } from './browser.mjs';

const sessions = MouseAndTouch();
const kGap = 8;     // desktop pixels between the main window's bottom and the hint below it
const kMargin = 4;  // CSS pixels of the desktop the hint keeps to its left and below it

async function MainWindow(page) {
  await page.waitForFunction(() => window.zelph.windows.some((w) => w.title.startsWith('ZELPH') && w.visible));
  return page.evaluate(() => window.zelph.windows.find((w) => w.title.startsWith('ZELPH')));
}

// Where the hint stands: its place (the desktop's "desk" or the notes' "notes"), its box in
// CSS pixels from the canvas's corner, the canvas's size in CSS pixels and its CSS pixels a
// desktop pixel, and what of the canvas and the windows (in CSS pixels) it lies over.
async function Hint(page) {
  await page.waitForFunction(() => !document.getElementById('hint').hidden);
  return page.evaluate(() => {
    const hint = document.getElementById('hint'), canvas = document.getElementById('screen');
    const c = canvas.getBoundingClientRect(), h = hint.getBoundingClientRect(), per = c.width / canvas.width;
    const box = { left: h.left - c.left, top: h.top - c.top, right: h.right - c.left, bottom: h.bottom - c.top };
    const meets = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    const windows = window.zelph.windows.filter((w) => w.visible).map((w) => ({ title: w.title,
      left: w.x * per, top: (w.y - 20) * per, right: (w.x + w.width) * per, bottom: (w.y + w.height) * per }));
    return { home: hint.parentNode.id, box, height: hint.offsetHeight, canvas: { width: c.width, height: c.height }, per,
             overCanvas: meets(box, { left: 0, top: 0, right: c.width, bottom: c.height }),
             over: windows.filter((w) => meets(box, w)).map((w) => w.title) };
  });
}

// Where the hint stands, and the room below the main window left over once it stands
// there with its gap (negative where it would not fit), in CSS pixels.
async function Room(page) {
  await page.waitForFunction(() => !document.getElementById('hint').hidden && window.zelph.windows.length > 0);
  return page.evaluate(() => {
    const hint = document.getElementById('hint'), canvas = document.getElementById('screen');
    const main = window.zelph.windows.find((w) => w.title === 'ZELPH');
    const r = canvas.getBoundingClientRect(), per = r.width / canvas.width;
    const height = hint.parentNode.id === 'desk' ? hint.offsetHeight : null;
    return { place: hint.parentNode.id, bottom: (main.y + main.height) * per, room: r.height, height };
  });
}

// The hint just below `main`, whole on the desktop and over no window.
function AssertBelow(hint, main, what) {
  assert.equal(hint.home, 'desk', `${what}: the hint stands on the desktop`);
  assert.ok(Math.abs(hint.box.top - (main.y + main.height + kGap) * hint.per) < 0.5,
    `${what}: the hint's top at ${hint.box.top}, the window's bottom at ${(main.y + main.height) * hint.per}`);
  assert.ok(Math.abs(hint.box.left - Math.max(kMargin, main.x * hint.per)) < 0.5,
    `${what}: the hint's left at ${hint.box.left}, the window's at ${main.x * hint.per}`);
  assert.ok(hint.box.bottom <= hint.canvas.height && hint.box.right <= hint.canvas.width, `${what}: the hint lies whole on the desktop`);
  assert.deepEqual(hint.over, [], `${what}: windows under the hint`);
}

// A left-button drag of the main window's caption by `dy` desktop pixels, at one CSS pixel
// a desktop pixel, by way of 20 pixels lower (a drag of a pixel is one too); gives the
// window where it then is. Each drag takes the caption 80 pixels from where the last one
// did, so that two quick ones are no double-click.
let drags = 0;
async function DragDown(page, main, dy) {
  const x = main.x + 60 + 80 * (drags++ % 2), y = main.y - 10, past = dy + 20;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 4; ++i) await page.mouse.move(x, y + Math.round(past * i / 4));
  await page.mouse.move(x, y + dy);
  await page.mouse.up();
  await page.waitForFunction((to) => window.zelph.windows.find((w) => w.title.startsWith('ZELPH')).y === to,
    { timeout: 30000 }, main.y + dy);
  return MainWindow(page);
}

describe(`the first-step hint in ${kEngine}`, () => {
  const kScreens = [
    { name: '1000 x 700', width: 1000, height: 700, ratio: 1, below: true },
    { name: '1920 x 1080 (two CSS pixels a desktop pixel)', width: 1920, height: 1080, ratio: 1, below: true },
    { name: '1280 x 800 at ratio 1.5', width: 1280, height: 800, ratio: 1.5, below: true },
    { name: '1097 x 617 at ratio 1.75', width: 1097, height: 617, ratio: 1.75, below: true },
    { name: 'a phone upright', width: 390, height: 844, ratio: 3, touch: true, below: false },
    { name: 'a phone on its side', width: 844, height: 390, ratio: 3, touch: true, below: false },
  ];
  for (const s of kScreens) {
    test(`${s.name}: the hint stands ${s.below ? 'just below the main window' : 'with the notes, off the desktop'}`, async () => {
      const page = await OpenPage(sessions.on(s.touch), '', { width: s.width, height: s.height, scale: s.ratio });
      const main = await MainWindow(page);
      const hint = await Hint(page);
      if (s.below) {
        AssertBelow(hint, main, s.name);
      } else {
        assert.equal(hint.home, 'notes');
        assert.ok(!hint.overCanvas, 'the hint lies over the desktop');
        assert.ok(hint.box.right > hint.box.left && hint.box.bottom > hint.box.top, 'the hint is seen');
      }
      // Its close button takes it away wherever it stands.
      await (s.touch ? page.tap('#hint-close') : page.click('#hint-close'));
      await page.waitForFunction(() => document.getElementById('hint').hidden);
      assert.equal(await page.$eval('#hint', (e) => e.getBoundingClientRect().height), 0, 'the closed hint is still seen');
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('the hint follows the main window, below it to the last pixel of room, with the notes a pixel lower, and back', async () => {
    const page = await OpenPage(sessions.mouse, '', { width: 1000, height: 700 });
    const start = await MainWindow(page);
    const first = await Hint(page);
    AssertBelow(first, start, 'at the start');
    // The lowest the window's bottom may be with the hint and its margin still below it.
    const lowest = first.canvas.height - first.height - kMargin - kGap;
    let main = await DragDown(page, start, lowest - (start.y + start.height));
    AssertBelow(await Hint(page), main, 'with just room below the window');
    main = await DragDown(page, main, 1);
    await page.waitForFunction(() => document.getElementById('hint').parentNode.id === 'notes', { timeout: 30000 });
    const aside = await Hint(page);
    assert.ok(!aside.overCanvas, 'the hint with the notes lies over the desktop');
    main = await DragDown(page, main, start.y - main.y);
    await page.waitForFunction(() => document.getElementById('hint').parentNode.id === 'desk', { timeout: 30000 });
    AssertBelow(await Hint(page), main, 'back where it began');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('stands below the main window where it just fits, and with the notes one pixel shorter', async () => {
    const tall = await OpenPage(sessions.mouse, '', { width: 1000, height: 800 });
    const roomy = await Room(tall);
    await tall.close();
    assert.equal(roomy.place, 'desk');
    // The page just tall enough: the window's bottom, the gap of 8, the hint and 4 below it.
    const fits = roomy.bottom + kGap + roomy.height + kMargin;
    for (const [height, place] of [[fits, 'desk'], [fits - 1, 'notes']]) {
      const page = await OpenPage(sessions.mouse, '', { width: 1000, height });
      const hint = await Room(page);
      assert.equal(hint.bottom, roomy.bottom, `${height}: the main window stands where it did`);
      assert.equal(hint.room, height, `${height}: the desktop is as tall as the page`);
      assert.equal(hint.place, place, `a page ${height} pixels tall`);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });
});
