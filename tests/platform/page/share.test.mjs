// Share and Record in the page: a shared address replays the scene in a fresh page to the
// same canvas, pixel for pixel; a damaged or bad fragment is said so and the program starts
// as usual; the page's GIF is the native recording of the same actions, byte for byte.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Canvas, CanvasWhen, Messages, OpenPage, PollByTime, Settle, ShareFragment, StartBrowser, kEngine, kNative } from './browser.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

function Script(lines) { return '?script=' + encodeURIComponent(lines.join('\n')); }

async function MainWindow(page) {
  await page.waitForFunction(() => window.zelph.windows.some((w) => w.title.startsWith('ZELPH') && w.visible));
  const w = await page.evaluate(() => window.zelph.windows.find((w) => w.title.startsWith('ZELPH')));
  return { ...w, client: { left: w.x, top: w.y + 19 } };
}

// Waits until the script of the address has run its last line.
function ScriptDone(page) {
  return page.waitForFunction(() => window.zelph.script && window.zelph.script.done >= window.zelph.script.total,
    { timeout: 60000 });
}

async function SameCanvas(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let differ = 0, first = null;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x)
      if (a.at(x, y) !== b.at(x, y)) { ++differ; first = first || [x, y]; }
  assert.equal(differ, 0, `${differ} pixels differ, the first at ${first}`);
}

describe(`Share and Record in ${kEngine}`, () => {
  test('a shared address replays the scene in a fresh page to the same canvas, pixel for pixel', async () => {
    // A script, then a visitor's own hands: a held zoom, a drag of the Display dialog by
    // its caption, its scroll arrow held down, Done, and the pause key.
    const page = await OpenPage(session, Script(['menu Run', 'frames 20']));
    await ScriptDone(page);
    const main = await MainWindow(page);
    const at = (x, y) => [main.client.left + x, main.client.top + y];
    await page.mouse.move(...at(200, 150));
    await page.mouse.down({ button: 'right' });
    await page.waitForFunction((n) => window.zelph.paints > n, {}, (await page.evaluate(() => window.zelph.paints)) + 15);
    await page.mouse.up({ button: 'right' });
    await page.mouse.click(...at(71, -10));  // Display on the menu bar
    await page.waitForFunction(() => window.zelph.windows.some((w) => w.title === 'Display' && w.visible));
    const dialog = await page.evaluate(() => window.zelph.windows.find((w) => w.title === 'Display'));
    await page.mouse.move(dialog.x + 60, dialog.y - 10);
    await page.mouse.down();
    await page.mouse.move(dialog.x + 90, dialog.y + 10, { steps: 4 });
    await page.mouse.up();
    // The dialog follows each step of the drag: its place after the release.
    await page.waitForFunction((x, y) => { const w = window.zelph.windows.find((w) => w.title === 'Display'); return w.x === x && w.y === y; },
      {}, dialog.x + 30, dialog.y + 20).catch(() => {});
    const moved = await page.evaluate(() => window.zelph.windows.find((w) => w.title === 'Display'));
    // The arrow is held until it has repeated: its first step and one more show in the dialog.
    const inDialog = (c) => {
      const rows = [];
      for (let y = moved.y; y < moved.y + moved.height; ++y)
        for (let x = moved.x; x < moved.x + moved.width; ++x) rows.push(c.at(x, y));
      return rows.join(',');
    };
    await page.mouse.move(moved.x + 213, moved.y + 39);
    let shown = inDialog(await Canvas(page));
    await page.mouse.down();
    for (const step of ['the first step', 'a repeat']) {
      const from = shown;
      shown = inDialog(await CanvasWhen(page, (c) => inDialog(c) !== from, `the held arrow's ${step}`));
    }
    await page.mouse.up();
    await page.keyboard.press('Enter');  // Done has the focus... or the default button takes it
    await page.keyboard.press('Pause');
    await page.waitForFunction(() => document.title.includes('paused'));
    await Settle(page);
    const made = await Canvas(page);

    await page.click('#share');
    await page.waitForFunction(() => window.zelph.shared && window.zelph.notes.length > 0);
    const address = await page.evaluate(() => window.zelph.shared);
    assert.equal(await page.evaluate(() => location.href), address, 'the address bar holds the shared address');
    assert.match(address, /^[^?]*(\?[^#]*)?#journal=[A-Za-z0-9_-]+$/);
    assert.ok(!address.includes('script='), 'the journal holds what the script did');
    assert.match((await page.evaluate(() => window.zelph.notes)).join('\n'), /Address copied|copy it from there/);
    await page.close();

    const fresh = PollByTime(await session.browser.newPage());
    await fresh.setViewport({ width: 800, height: 600 });
    await fresh.goto(address);
    await fresh.waitForFunction(() => window.zelph.replay && window.zelph.replay.finished, { timeout: 60000 });
    // The replay's progress ("Replaying N%") goes once the visitor has the program.
    assert.equal(await fresh.evaluate(() => getComputedStyle(document.getElementById('replay')).display), 'none',
      'the replay bar is gone at the end of the replay');
    await Settle(fresh);
    await SameCanvas(await Canvas(fresh), made);
    assert.deepEqual(await Messages(fresh), []);
    // The visitor has the program: the pause key starts the animation again.
    await fresh.keyboard.press('Pause');
    await fresh.waitForFunction(() => !document.title.includes('paused'));
    await fresh.close();
  });

  test('a damaged or bad fragment is said so, and the program starts as usual', async () => {
    const probe = await OpenPage(session);
    const cases = [
      ['#journal=%%%not-base64', /shared scene that is damaged/],
      ['#journal=AAAAAAAA', /shared scene that is damaged/],
      [await ShareFragment(probe, 'menu Run\njump 3 <b>bold</b>\n'), /quorvex: shared:2: unknown command "jump"/],
    ];
    await probe.close();
    for (const [fragment, says] of cases) {
      const page = await OpenPage(session, fragment);
      await page.waitForFunction(() => window.zelph.messages.length > 0);
      await MainWindow(page);
      const messages = (await Messages(page)).join('\n');
      assert.match(messages, says, fragment);
      assert.equal(await page.evaluate(() => document.querySelectorAll('#messages *').length), 0, 'text stays text');
      assert.equal(await page.evaluate(() => window.zelph.ended), null, 'the program runs');
      // The visitor has it at once: a click on Run animates the picture.
      const main = await MainWindow(page);
      await page.mouse.click(main.client.left + 20, main.client.top - 10);
      await page.waitForFunction((n) => window.zelph.paints > n + 5, {}, await page.evaluate(() => window.zelph.paints));
      await page.close();
    }
  });

  test("the page's GIF is the native recording of the same actions, byte for byte", async () => {
    const lines = ['menu Run', 'frames 25', 'mouse down right 200 150', 'frames 10', 'mouse up right 200 150',
      'menu Display', 'dialog Display click IDC_STEREO', 'dialog Display click IDC_DONE', 'frames 15', 'key press pause'];
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelph-share-'));
    try {
      fs.writeFileSync(path.join(dir, 'script'), lines.join('\n') + '\n');
      execFileSync(path.join(kNative, 'quorvex'), ['--headless', '--desktop', '--script', 'script', '--record', 'native.gif'],
        { cwd: dir, stdio: 'pipe' });
      const native = fs.readFileSync(path.join(dir, 'native.gif'));
      // Recorded from the start as --record is, and stopped with the button once paused.
      const page = await OpenPage(session, Script(lines) + '&no-vsync&record=rec.gif');
      await ScriptDone(page);
      await page.waitForFunction(() => document.title.includes('paused'));
      assert.equal(await page.$eval('#record', (b) => b.getAttribute('aria-pressed')), 'true');
      await page.$eval('#record', (b) => b.click());
      await page.waitForFunction(() => window.zelph.downloads.some((d) => d.name === 'rec.gif'));
      assert.deepEqual(await page.$eval('#record', (b) => [b.textContent, b.getAttribute('aria-pressed')]), ['Record', 'false']);
      const bytes = Buffer.from(await page.evaluate(async () => {
        const d = window.zelph.downloads.find((d) => d.name === 'rec.gif');
        const b = new Uint8Array(await d.blob.arrayBuffer());
        let text = '';
        for (const c of b) text += String.fromCharCode(c);
        return btoa(text);
      }), 'base64');
      assert.equal(bytes.length, native.length, 'the two recordings are of one size');
      assert.ok(bytes.equals(native), 'and the same bytes');

      // Record pressed and let go again: a GIF of the frames in between, under a dated name.
      await page.keyboard.press('Pause');
      await page.$eval('#record', (b) => b.click());
      assert.equal(await page.$eval('#record', (b) => b.getAttribute('aria-pressed')), 'true');
      await page.waitForFunction((n) => window.zelph.paints > n + 10, {}, await page.evaluate(() => window.zelph.paints));
      await page.$eval('#record', (b) => b.click());
      await page.waitForFunction(() => window.zelph.downloads.some((d) => /^quorvex-\d{8}-\d{6}\.gif$/.test(d.name)));
      assert.deepEqual(page.problems, []);
      await page.close();
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});
