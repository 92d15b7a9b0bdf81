// The page in a real browser: what a visitor sees and does, checked from the canvas.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { BrowserFrames, Canvas, CanvasWhen, DecodePng, Frames, Messages, OpenPage, Settle, StartBrowser, kEngine,
  kNative } from './browser.mjs';

const kWhite = 0xffffff, kBlack = 0x000000, kActiveCaption = 0x000080;
const kCaption = 20;  // the caption bar above a window's surface
const kBar = 88;      // the width of the page's bar beside the desktop, in CSS pixels

let session;
before(async () => { session = await StartBrowser(); });
const natives = [];
after(async () => {
  await session.close();
  for (const dir of natives) fs.rmSync(dir, { recursive: true, force: true });
});

// A window's surface on the desktop (as the page was told), with its caption bar above.
async function Window(page, title) {
  await page.waitForFunction((t) => window.zelph.windows.some((w) => w.title === t && w.visible), {}, title);
  const w = await page.evaluate((t) => window.zelph.windows.find((w) => w.title === t), title);
  return { ...w, caption: { left: w.x, top: w.y - kCaption, right: w.x + w.width, bottom: w.y - 1 } };
}

// The main window, with its client area below the menu bar.
async function MainWindow(page) {
  const w = await Window(page, 'ZELPH');
  return { ...w, client: { left: w.x, top: w.y + 19, right: w.x + w.width, bottom: w.y + w.height } };
}

const Area = (r) => (r.right - r.left) * (r.bottom - r.top);

function Script(lines) { return '?script=' + encodeURIComponent(lines.join('\n')); }

// Runs the native headless program on the script in a fresh folder as the file "script".
function Native(lines, options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelph-native-'));
  natives.push(dir);
  fs.writeFileSync(path.join(dir, 'script'), lines.join('\n') + '\n');
  try {
    execFileSync(path.join(kNative, 'quorvex'), ['--headless', ...options, '--script', 'script'], { cwd: dir, stdio: 'pipe' });
    return { dir, status: 0, output: '' };
  } catch (e) {
    return { dir, status: e.status, output: e.stderr.toString() };
  }
}

describe(`the page in ${kEngine}`, () => {
  test('shows the main window white below its menu bar and its active caption', async () => {
    const page = await OpenPage(session);
    const main = await MainWindow(page);
    const c = await Canvas(page);
    const { client } = main;
    assert.equal(c.count(client, kWhite), Area(client), 'the client area is white');
    const bar = { left: main.x, top: main.y, right: main.x + 40, bottom: main.y + 18 };
    assert.ok(c.count(bar, kBlack) > 20, 'the menu bar shows "Run" in black');
    const caption = c.count(main.caption, kActiveCaption), titled = c.count(main.caption, kWhite);
    assert.ok(caption > Area(main.caption) / 2, 'the caption bar is in the active colour');
    assert.ok(titled > 20, 'with its title in white');
    assert.equal(await page.title(), 'ZELPH');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('pixels stay crisp: each desktop pixel is a whole block of device pixels', async () => {
    // Device-pixel ratio and the scale it gives in an 800 x 600 page; the desktop fills
    // the room beside the bar.
    for (const [ratio, scale] of [[1, 1], [2, 2], [1.5, 2], [3, 3]]) {
      const page = await OpenPage(session, Script(['menu Run', 'frames 10', 'key press pause']),
        { width: 800, height: 600, scale: ratio });
      const main = await MainWindow(page);
      await Settle(page);
      const c = await Canvas(page);
      const room = await page.evaluate(() => document.getElementById('desk').clientWidth);
      assert.equal(c.width, Math.floor(room * ratio / scale), `at ratio ${ratio}`);
      const shot = await page.screenshot({ encoding: 'binary', clip: { x: 0, y: 0, width: 800, height: 600 } });
      const file = path.join(os.tmpdir(), `zelph-ratio-${process.pid}.png`);
      fs.writeFileSync(file, shot);
      const device = await DecodePng(page, file);
      fs.rmSync(file);
      let wrong = 0;
      for (let y = main.y; y < main.y + 60; ++y)
        for (let x = main.x; x < main.x + 200; ++x)
          for (const [dx, dy] of [[0, 0], [scale - 1, scale - 1]])
            wrong += device.at(x * scale + dx, y * scale + dy) !== c.at(x, y);
      assert.equal(wrong, 0, `at ratio ${ratio} every desktop pixel is a ${scale} x ${scale} block`);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });

  test('a click on Run brings the mesh, animated at the pace of animation frames', async () => {
    const page = await OpenPage(session);
    const main = await MainWindow(page);
    await page.mouse.click(main.x + 18, main.y + 9);
    await Frames(page, 10);
    const c = await Canvas(page);
    const black = c.count(main.client, kBlack), white = c.count(main.client, kWhite);
    assert.ok(black > white * 4, `the client is black with white lines (${black} black, ${white} white)`);
    assert.ok(white > 500, 'the mesh is drawn');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('Alt and the arrow keys open the menus', async () => {
    const page = await OpenPage(session);
    const main = await MainWindow(page);
    const { client } = main;
    const before = await Canvas(page);
    const bar = { left: main.x, top: main.y, right: main.x + main.width, bottom: client.top };
    await page.keyboard.press('Alt');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await Settle(page);
    const chosen = await Canvas(page);
    let barChanged = 0;
    for (let y = bar.top; y < bar.bottom; ++y)
      for (let x = bar.left; x < bar.right; ++x) barChanged += chosen.at(x, y) !== before.at(x, y);
    assert.ok(barChanged > 100, 'the third bar item is highlighted');
    assert.equal(chosen.count(client, kWhite), (client.right - client.left) * (client.bottom - client.top),
      'no popup yet');
    await page.keyboard.press('ArrowDown');
    await Settle(page);
    const opened = await Canvas(page);
    const below = { left: client.left, top: client.top, right: client.left + 200, bottom: client.top + 60 };
    assert.ok(opened.count(below, kWhite) < (below.right - below.left) * (below.bottom - below.top) - 200,
      'the Options popup is open below its title');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await Settle(page);
    const closed = await Canvas(page);
    assert.equal(closed.count(client, kWhite), (client.right - client.left) * (client.bottom - client.top),
      'Esc closed the popup');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('after the same script the canvas is the native desktop, pixel for pixel', async () => {
    const lines = ['menu Run', 'frames 40', 'menu Display', 'dialog Display click IDC_STEREO', 'frames 20',
      'key press pause', 'frames 3', 'screenshot desktop desktop.png'];
    const native = Native(lines.map((l) => l), ['--desktop']);
    assert.equal(native.status, 0, native.output);
    const page = await OpenPage(session, Script(lines), { width: 800 + kBar, height: 600 });
    await page.waitForFunction(() => window.zelph.downloads.length > 0, { timeout: 30000 });
    await Settle(page);
    const shown = await Canvas(page);
    const expected = await DecodePng(page, path.join(native.dir, 'desktop.png'));
    assert.equal(shown.width, expected.width);
    assert.equal(shown.height, expected.height);
    let differ = 0, first = null;
    for (let y = 0; y < shown.height; ++y)
      for (let x = 0; x < shown.width; ++x)
        if (shown.at(x, y) !== expected.at(x, y)) { ++differ; first = first || [x, y]; }
    assert.equal(differ, 0, `pixels differ, the first at ${first}`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the Display dialog moves by its caption, and Stereo changes the picture', async () => {
    const page = await OpenPage(session, Script(['menu Run', 'frames 5', 'menu Display']));
    let dialog = await Window(page, 'Display');
    const main = await MainWindow(page);
    await Frames(page, 5);
    const from = { x: dialog.x + 60, y: dialog.caption.top + 8 };
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x + 150, from.y + 40, { steps: 5 });
    await page.mouse.up();
    // The drag's last step handled, not just its first (a wait for any move took one between).
    await page.waitForFunction((x) => window.zelph.windows.find((w) => w.title === 'Display').x === x, {}, dialog.x + 150)
      .catch(() => {});
    const moved = await Window(page, 'Display');
    assert.deepEqual([moved.x - dialog.x, moved.y - dialog.y], [150, 40]);
    const mono = await Canvas(page);
    const colours = (c) => {
      const seen = new Set();
      for (let y = main.client.top; y < main.client.bottom; ++y)
        for (let x = main.client.left; x < Math.min(main.client.right, moved.x - 1); ++x) seen.add(c.at(x, y));
      return seen;
    };
    assert.deepEqual([...colours(mono)].sort(), [kBlack, kWhite].sort(), 'Mono is white on black');
    // The Stereo button: the dialog's second radio button, beside its label.
    await page.mouse.click(moved.x + 24, moved.y + 48);
    const isStereo = (seen) => !seen.has(kWhite) && seen.size >= 3;
    const stereo = colours(await CanvasWhen(page, (c) => isStereo(colours(c)), 'the mesh in Stereo').catch(() => Canvas(page)));
    assert.ok(isStereo(stereo), `Stereo draws in red and blue on purple: ${[...stereo].map((c) => c.toString(16))}`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the help viewer opens from the menu bar', async () => {
    const page = await OpenPage(session);
    const main = await MainWindow(page);
    await page.mouse.click(main.x + main.width - 20, main.y + 9);
    await page.waitForFunction(() => window.zelph.windows.length > 1 && window.zelph.windows.some((w) => w.title !== 'ZELPH' && w.visible));
    const viewer = await page.evaluate(() => window.zelph.windows.find((w) => w.title !== 'ZELPH'));
    assert.match(viewer.title, /Help/);
    await Settle(page);
    const c = await Canvas(page);
    const inside = { left: viewer.x, top: viewer.y, right: viewer.x + viewer.width, bottom: viewer.y + viewer.height };
    assert.ok(c.count(inside, kBlack) > 100, 'the viewer shows its index');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('with a small palette, Lighting brings the "Not Enough Colors" box, which a click dismisses', async () => {
    const page = await OpenPage(session, '?palette=16,16&' + Script(['menu Display']).slice(1));
    const dialog = await Window(page, 'Display');
    // The Lighting button, the third radio button.
    await page.mouse.click(dialog.x + 30, dialog.y + 72);
    const box = await Window(page, 'Warning');
    await Settle(page);
    const c = await Canvas(page);
    const inside = { left: box.x, top: box.y, right: box.x + box.width, bottom: box.y + box.height };
    assert.ok(c.count(inside, kBlack) > 100, 'the box shows its text and its OK button');
    assert.ok(c.count(box.caption, kActiveCaption) > Area(box.caption) / 2, 'the box is the active window');
    // Its OK button lies centred below the text.
    await page.mouse.click(box.x + box.width / 2, box.y + box.height - 24);
    await page.waitForFunction(() => !window.zelph.windows.some((w) => w.title === 'Warning'));
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('a script in the address fails with the message of --script', async () => {
    for (const lines of [['frobnicate 3'], ['menu Run', 'frames 3', 'menu Nothing']]) {
      const native = Native(lines);
      assert.equal(native.status, 2);
      const page = await OpenPage(session, Script(lines));
      await page.waitForFunction(() => window.zelph.ended !== null);
      assert.equal(await page.evaluate(() => window.zelph.ended), 2);
      const shown = await Messages(page);
      assert.ok(shown.some((m) => native.output.includes(m.replace(/^quorvex: /, ''))),
        `${JSON.stringify(shown)} says ${native.output}`);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });

  test('F12 downloads a PNG of the main window; Pause holds the animation, Shift+Pause steps it', async () => {
    const page = await OpenPage(session, Script(['menu Run', 'frames 5']));
    const main = await MainWindow(page);
    await Frames(page, 5);
    await page.keyboard.press('Pause');
    await Settle(page);
    const held = await Canvas(page);
    await BrowserFrames(page, 20);
    const still = await Canvas(page);
    let same = true;
    for (let y = main.client.top; y < main.client.bottom && same; ++y)
      for (let x = main.client.left; x < main.client.right; ++x)
        if (held.at(x, y) !== still.at(x, y)) { same = false; break; }
    assert.ok(same, 'paused, the picture stays');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Pause');
    await page.keyboard.up('Shift');
    await page.keyboard.press('F12');
    await page.waitForFunction(() => window.zelph.downloads.length > 0);
    await Settle(page);
    const download = await page.evaluate(async () => {
      const d = window.zelph.downloads[0];
      const bitmap = await createImageBitmap(d.blob);
      return { name: d.name, type: d.blob.type, width: bitmap.width, height: bitmap.height };
    });
    assert.match(download.name, /^quorvex-\d{8}-\d{6}\.png$/);
    assert.equal(download.type, 'image/png');
    assert.equal(download.width, main.client.right - main.client.left);
    assert.equal(download.height, main.client.bottom - main.client.top);
    const stepped = await Canvas(page);
    let changed = 0;
    for (let y = main.client.top; y < main.client.bottom; ++y)
      for (let x = main.client.left; x < main.client.right; ++x) changed += stepped.at(x, y) !== still.at(x, y);
    assert.ok(changed > 0, 'Shift+Pause ran one frame');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});
