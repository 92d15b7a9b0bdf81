// The page in a real browser: what a visitor sees and does, checked from the canvas.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Canvas, DecodePng, Frames, Messages, OpenPage, Settle, StartBrowser, kNative } from './browser.mjs';

const kWhite = 0xffffff, kBlack = 0x000000;

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

// The main window's surface on the desktop and its client area below the menu bar.
async function MainWindow(page) {
  await page.waitForFunction(() => window.zelph.windows.some((w) => w.title === 'ZELPH' && w.visible));
  const w = await page.evaluate(() => window.zelph.windows.find((w) => w.title === 'ZELPH'));
  return { ...w, client: { left: w.x, top: w.y + 19, right: w.x + w.width, bottom: w.y + w.height } };
}

function Script(lines) { return '?script=' + encodeURIComponent(lines.join('\n')); }

// Runs the native headless program on the script in a fresh folder as the file "script".
function Native(lines) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelph-native-'));
  fs.writeFileSync(path.join(dir, 'script'), lines.join('\n') + '\n');
  try {
    execFileSync(path.join(kNative, 'quorvex'), ['--headless', '--script', 'script'], { cwd: dir, stdio: 'pipe' });
    return { dir, status: 0, output: '' };
  } catch (e) {
    return { dir, status: e.status, output: e.stderr.toString() };
  }
}

describe('the page', () => {
  test('shows the main window white below its menu bar', async () => {
    const page = await OpenPage(session);
    const main = await MainWindow(page);
    const c = await Canvas(page);
    const { client } = main;
    const area = (client.right - client.left) * (client.bottom - client.top);
    assert.equal(c.count(client, kWhite), area, 'the client area is white');
    const bar = { left: main.x, top: main.y, right: main.x + 40, bottom: main.y + 18 };
    assert.ok(c.count(bar, kBlack) > 20, 'the menu bar shows "Run" in black');
    assert.deepEqual(page.problems, []);
    await page.close();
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
    await Frames(page, 2).catch(() => {});
    const held = await Canvas(page);
    await new Promise((r) => setTimeout(r, 300));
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
