// A shared address is a stranger's input: its replay saves and downloads nothing, says so
// once, and the visitor can always leave it (Escape, Cancel) or skip it to its end; a long
// one says how long it would take.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import { Canvas, Messages, OpenPage, Settle, StartBrowser, kEngine } from './browser.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

// The fragment Share writes for a scene: deflated, in base64url.
function Shared(lines) { return '#journal=' + zlib.deflateRawSync(Buffer.from(lines.join('\n') + '\n')).toString('base64url'); }

// The page's replay state; `until` is waited for, polled by time (a skipping page draws no frame).
function Replay(page) { return page.evaluate(() => ({ ...window.zelph.replay, bar: document.getElementById('replay').textContent })); }
function Until(page, condition, arg) { return page.waitForFunction(condition, { polling: 50, timeout: 120000 }, arg); }

async function MainWindow(page) {
  await Until(page, () => window.zelph.windows.some((w) => w.title.startsWith('ZELPH') && w.visible));
  const w = await page.evaluate(() => window.zelph.windows.find((w) => w.title.startsWith('ZELPH')));
  return { ...w, client: { left: w.x, top: w.y + 19 } };
}

function Shown(page, selector) {
  return page.$eval(selector, (e) => !e.hidden && getComputedStyle(e).display !== 'none');
}

describe(`A shared replay in ${kEngine}`, () => {
  test('saves nothing: no download begins, one note says why, and the visitor\'s own Screenshot still works', async () => {
    const page = await OpenPage(session, Shared(['menu Run', 'frames 5', 'key press f12', 'screenshot main a.png',
      'key down 0x7b', 'key up 0x7b', 'desktop key down f12', 'desktop key up f12', 'screenshot desktop d.png',
      'key press f12', 'screenshot main b.png', 'frames 5']));
    await Until(page, () => window.zelph.replay.finished);
    const said = (await Messages(page)).filter((m) => /saves nothing/.test(m));
    assert.equal(said.length, 1, said.join('\n'));
    assert.match(said[0], /shared:3: this scene came from a shared address, which saves nothing on this machine/);
    // The visitor's own picture is the first download of the page (pictures are encoded
    // and offered in the order they were taken).
    await page.click('#screenshot');
    await Until(page, () => window.zelph.downloads.length > 0);
    const names = await page.evaluate(() => window.zelph.downloads.map((d) => d.name));
    assert.equal(names.length, 1, names.join(', '));
    assert.match(names[0], /^quorvex-\d{8}-\d{6}\.png$/);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // Tens of billions of frames: a month flat out, and as long skipped.
  const endless = Shared(['menu Run', ...Array(60000).fill('frames 1000000')]);
  const leave = [
    ['Escape', (page) => page.keyboard.press('Escape')],
    ['Cancel', (page) => page.click('#replay-cancel')],
  ];
  for (const [how, act] of leave) {
    test(`that would take days says so, and ${how} hands the program to the visitor at once`, async () => {
      const page = await OpenPage(session, endless);
      await Until(page, () => window.zelph.replay.seconds > 3600);
      const replay = await Replay(page);
      assert.match(replay.bar, /^Replaying \d+%, about \d+ (days|hours) left/);
      assert.ok(await Shown(page, '#replay-skip') && await Shown(page, '#replay-cancel'), 'Skip and Cancel are offered');
      await act(page);
      await Until(page, () => window.zelph.replay.cancelled && window.zelph.script.done === window.zelph.script.total);
      assert.equal(await Shown(page, '#replay'), false, 'the replay bar is gone');
      // The program runs on from where the replay left it, and takes the visitor's input:
      // Display on the menu bar opens its dialog.
      const main = await MainWindow(page);
      await page.mouse.click(main.client.left + 71, main.client.top - 10);
      await Until(page, () => window.zelph.windows.some((w) => w.title === 'Display' && w.visible));
      assert.equal(await page.evaluate(() => window.zelph.ended), null);
      assert.deepEqual(await Messages(page), []);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('skipped, shows nothing on the way and ends with the picture the whole replay ends with', async () => {
    const scene = Shared(['menu Run', 'frames 100000', 'mouse down right 200 150', 'frames 40', 'mouse up right 200 150',
      'key press pause']);
    const whole = await OpenPage(session, scene);
    await Until(whole, () => window.zelph.replay.finished);
    await Settle(whole);
    const replayed = await Canvas(whole);
    await whole.close();

    const page = await OpenPage(session, scene);
    await Until(page, () => window.zelph.replay.running);
    const at = await page.evaluate(() => {
      document.getElementById('replay-skip').click();
      return { paints: window.zelph.paints, finished: window.zelph.replay.finished };
    });
    assert.equal(at.finished, false, 'the replay was under way when it was skipped');
    assert.match((await Replay(page)).bar, /^Skipping to the end: \d+%/);
    assert.equal(await Shown(page, '#replay-skip'), false);
    await Until(page, () => window.zelph.replay.finished);
    await Settle(page);
    const painted = await page.evaluate(() => window.zelph.paints);
    assert.ok(painted - at.paints < 10, `${painted - at.paints} pictures shown while skipping`);
    const skipped = await Canvas(page);
    let differ = 0;
    for (let y = 0; y < skipped.height; ++y)
      for (let x = 0; x < skipped.width; ++x) differ += skipped.at(x, y) !== replayed.at(x, y);
    assert.equal(skipped.width, replayed.width);
    assert.equal(differ, 0, `${differ} pixels differ from the whole replay's`);
    // The visitor has the program: the pause key starts the animation again.
    await page.keyboard.press('Pause');
    await Until(page, () => !document.title.includes('paused'));
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});
