// The page's desktop as a visitor works it: the help viewer closed from its system menu,
// by a double-click on its box and by Alt+F4, and the main window minimised to an icon
// (the canvas then the native desktop's picture, pixel for pixel) and brought back.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Canvas, CanvasWhen, DecodePng, HoldClock, OpenPage, Settle, StartBrowser, kEngine, kNative } from './browser.mjs';

const kCaption = 20, kFrame = 4, kBox = 19;

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

async function Window(page, title) {
  await page.waitForFunction((t) => window.zelph.windows.some((w) => w.title === t && w.visible), {}, title);
  return page.evaluate((t) => window.zelph.windows.find((w) => w.title === t), title);
}

// Waits until the canvas shows `colour` at (x, y): the program has handled the input before.
const ShownAt = (page, x, y, colour, what) => CanvasWhen(page, (c) => c.at(x, y) === colour, what);

const Gone = (page, title) => page.waitForFunction((t) => !window.zelph.windows.some((w) => w.title === t),
  { timeout: 30000 }, title);

// A double-click at (x, y) by the page's clock held still: two clicks at one moment,
// however long the browser takes between them.
async function DoubleClick(page, x, y) {
  const clock = await HoldClock(page);
  await page.mouse.click(x, y, { count: 2 });
  await Settle(page);
  await clock.release();
}

// The middle of a window's system-menu box, at the left of its caption.
const SystemBox = (w) => ({ x: w.x + 9, y: w.y - kCaption + 9 });

async function OpenHelp(page) {
  const main = await Window(page, 'ZELPH');
  await page.mouse.click(main.x + main.width - 20, main.y + 9);
  const viewer = await Window(page, 'Zelph Help');
  await Settle(page);
  return viewer;
}

// The native headless desktop's picture after the same steps.
function NativeDesktop(lines) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelph-native-'));
  fs.writeFileSync(path.join(dir, 'script'), [...lines, 'screenshot desktop desktop.png'].join('\n') + '\n');
  execFileSync(path.join(kNative, 'quorvex'), ['--headless', '--desktop', '--script', 'script'], { cwd: dir, stdio: 'pipe' });
  return path.join(dir, 'desktop.png');
}

describe(`the page's desktop in ${kEngine}`, () => {
  test('the help viewer closes by Close in its system menu, a double-click on its box and Alt+F4', async () => {
    const page = await OpenPage(session);
    for (const how of ['menu', 'double-click', 'Alt+F4']) {
      const viewer = await OpenHelp(page);
      const box = SystemBox(viewer);
      if (how === 'menu') {
        await page.mouse.click(box.x, box.y);
        await Settle(page);
        // Close is the last row of the menu, below the box: rows of 18 and a separator of 9.
        const close = { x: viewer.x + 30, y: viewer.y + 1 + 5 * 18 + 9 + 9 };
        await page.mouse.click(close.x, close.y);
      } else if (how === 'double-click') {
        await DoubleClick(page, box.x, box.y);
      } else {
        await page.keyboard.down('Alt');
        await page.keyboard.press('F4');
        await page.keyboard.up('Alt');
      }
      await Gone(page, 'Zelph Help');
      assert.ok(await Window(page, 'ZELPH'), `after ${how} the main window is still there`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the minimise box makes the main window the native icon, and a double-click brings it back', async () => {
    // The page's bar takes 88 CSS pixels beside the desktop, which is then the native 800 x 600.
    const page = await OpenPage(session, '', { width: 800 + 88, height: 600 });
    const main = await Window(page, 'ZELPH');
    const minimise = { x: main.x + main.width - kBox - 10, y: main.y - kCaption + 9 };
    await page.mouse.click(minimise.x, minimise.y);
    await ShownAt(page, main.x + 50, main.y + 50, 0x008080, 'the desktop where the main window was');
    await Settle(page);
    const shown = await Canvas(page);
    const expected = await DecodePng(page, NativeDesktop([`desktop click ${minimise.x} ${minimise.y}`, 'frames 3']));
    assert.equal(shown.width, expected.width);
    let differ = 0, first = null;
    for (let y = 0; y < shown.height; ++y)
      for (let x = 0; x < shown.width; ++x)
        if (shown.at(x, y) !== expected.at(x, y)) { ++differ; first = first || [x, y]; }
    assert.equal(differ, 0, `pixels differ from the native desktop, the first at ${first}`);
    assert.equal(shown.at(main.x + 50, main.y + 50), 0x008080, 'the window is out of sight');

    await DoubleClick(page, 38, shown.height - 45);  // the icon's picture
    await ShownAt(page, main.x + 50, main.y + 50, 0xffffff, 'the main window back');
    await Settle(page);
    const back = await Canvas(page);
    assert.equal(back.at(main.x + 50, main.y + 50), 0xffffff, 'the main window is back, white');
    assert.equal(back.at(main.x - kFrame, main.y), 0x000000, 'with its frame where it was');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});
