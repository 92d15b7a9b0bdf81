// The page's notes (the program's messages, Share's and Record's news): they stand beside
// the bar, over no button and no window, on a phone upright and on its side as on a
// desktop; every bar button still works by tap after them; a note goes by itself, closes by
// its button from the keyboard, and the note of the program's end stays until closed.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { HoldClock, MouseAndTouch, OpenPage, kEngine } from './browser.mjs';

const sessions = MouseAndTouch();

function Script(lines) { return '?script=' + encodeURIComponent(lines.join('\n')); }

// What the notes lie over: the bar's buttons, and the desktop (with its windows) while the
// program runs, each as the part of a note that shows (its place scrolls what it cannot
// hold) meets it; and the buttons whose middle a tap would not reach.
async function Covered(page) {
  return page.evaluate(() => {
    const box = (e) => e.getBoundingClientRect();
    const place = box(document.getElementById('notes'));
    const ended = document.body.classList.contains('ended');
    const shown = [...document.querySelectorAll('#notes > *')].map(box).map((n) => ({
      left: Math.max(n.left, place.left), top: Math.max(n.top, place.top),
      right: Math.min(n.right, place.right), bottom: Math.min(n.bottom, place.bottom) }));
    const meets = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    const buttons = [...document.querySelectorAll('#bar button')].filter((b) => !b.hidden);
    const things = buttons.map((b) => [b.textContent, box(b)]);
    if (!ended) things.push(['the desktop', box(document.getElementById('desk'))]);
    const under = things.filter(([, r]) => shown.some((n) => meets(n, r))).map(([name]) => name);
    const unreached = buttons.filter((b) => {
      const r = box(b);
      return !b.contains(document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }).map((b) => b.textContent);
    return { notes: shown.length, under, unreached };
  });
}

async function NoteCount(page) { return page.evaluate(() => document.querySelectorAll('#notes .note').length); }

// Waits until the page has shown a note saying `what`, and no note covers anything.
async function NoteShown(page, what) {
  await page.waitForFunction((w) => [...document.querySelectorAll('#notes .note')].some((n) => new RegExp(w).test(n.textContent)),
    { polling: 50 }, what.source);
  const covered = await Covered(page);
  assert.deepEqual([covered.under, covered.unreached], [[], []], `after the note "${what.source}"`);
}

describe(`the notes in ${kEngine}`, () => {
  const kPhones = [{ name: 'upright', width: 390, height: 844 }, { name: 'on its side', width: 844, height: 390 }];
  for (const phone of kPhones) {
    test(`a phone ${phone.name}: a note covers no button and no window, and every bar button works by tap after it`, async () => {
      const page = await OpenPage(sessions.touch, Script(['menu Run']), { width: phone.width, height: phone.height, scale: 3 });
      await page.evaluate(() => { window.zelphNote.duration = 600000; });  // the notes stay while the buttons are tried
      const Tap = (id) => page.tap(`#${id}`);
      const Downloads = (pattern) => page.evaluate((p) => window.zelph.downloads.filter((d) => new RegExp(p).test(d.name)).length,
        pattern.source);
      await Tap('screenshot');
      await page.waitForFunction(() => window.zelph.downloads.length === 1);
      await NoteShown(page, /saved quorvex-\d{8}-\d{6}\.png/);

      await Tap('pause');
      await page.waitForFunction(() => window.zelph.paused);
      const held = await page.evaluate(() => window.zelph.paints);
      await Tap('step');
      await page.waitForFunction((n) => window.zelph.paints > n, {}, held);
      await Tap('pause');
      await page.waitForFunction(() => !window.zelph.paused);
      await Tap('describe');
      await page.waitForFunction(() => /^Running, /.test(document.getElementById('status').textContent));

      await Tap('screenshot');
      await page.waitForFunction(() => window.zelph.downloads.length === 2);
      assert.equal(await Downloads(/^quorvex-\d{8}-\d{6}\.png$/), 2);

      await Tap('record');
      await page.waitForFunction(() => window.zelph.recording);
      await Tap('record');
      await page.waitForFunction(() => window.zelph.downloads.some((d) => d.name.endsWith('.gif')));
      assert.equal(await page.$eval('#record', (b) => b.textContent), 'Record');

      await Tap('share');
      await page.waitForFunction(() => window.zelph.shared);
      await NoteShown(page, /Address copied|copy it from there/);

      await Tap('fullscreen');
      await page.waitForFunction(() => document.fullscreenElement !== null);
      await Tap('fullscreen');
      await page.waitForFunction(() => document.fullscreenElement === null);

      await Tap('help');
      await page.waitForFunction(() => window.zelph.windows.some((w) => /Help/.test(w.title) && w.visible));
      const covered = await Covered(page);
      assert.ok(covered.notes > 0, 'the notes are still there');
      assert.deepEqual([covered.under, covered.unreached], [[], []]);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('a note goes by itself, and its close button is reached by Tab after the bar\'s and closes it', async () => {
    const page = await OpenPage(sessions.mouse, '', { width: 1000, height: 700 });
    await page.evaluate(() => { window.zelphNote.duration = 60000; });
    await page.click('#screenshot');
    await NoteShown(page, /saved quorvex-/);
    await page.focus('#help');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.closest('.note') !== null &&
      document.activeElement.getAttribute('aria-label')), 'Close the note');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelectorAll('#notes .note').length === 0, { polling: 50 });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'help', 'the focus goes back to the bar');

    // A short time for the notes: the next one goes by itself.
    await page.evaluate(() => { window.zelphNote.duration = 300; });
    await page.click('#screenshot');
    await page.waitForFunction(() => window.zelph.downloads.length === 2);
    await page.waitForFunction(() => document.querySelectorAll('#notes .note').length === 0, { polling: 50 });
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the note of the program\'s end stays, beside the buttons, until it is closed', async () => {
    const page = await OpenPage(sessions.mouse, '', { width: 1000, height: 700 });
    await page.evaluate(() => { window.zelphNote.duration = 300; });
    // Alt+F4 closes the main window, and the program ends.
    await page.click('#screen');
    await page.keyboard.down('Alt');
    await page.keyboard.press('F4');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => window.zelph.ended !== null);
    await NoteShown(page, /Zelph has ended/);
    // A note shown after the end goes by itself; the end's, older, is still there after it.
    // Its time is the test's clock, so that it is seen before it goes however slow the look.
    const clock = await HoldClock(page, { timers: true });
    await page.click('#share');
    await NoteShown(page, /nothing to share/);
    await clock.advance(300);
    assert.ok(!(await page.evaluate(() => [...document.querySelectorAll('#notes .note')].some((n) => /nothing to share/.test(n.textContent)))),
      'the note went by itself');
    await clock.release();
    assert.equal(await NoteCount(page), 1);
    assert.match(await page.$eval('#notes .note', (n) => n.textContent), /Zelph has ended \(exit status 0\)/);
    await page.click('#notes .note button');
    assert.equal(await NoteCount(page), 0);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});
