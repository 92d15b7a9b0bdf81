// The hint near the main window: it stands just below the window wherever it fits there,
// to the pixel, and beside the bar with the notes where it does not.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { OpenPage, StartBrowser, kEngine } from './browser.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

// Where the hint stands, and the room below the main window left over once it stands
// there with its gap (negative where it would not fit), in CSS pixels.
async function Hint(page) {
  await page.waitForFunction(() => !document.getElementById('hint').hidden && window.zelph.windows.length > 0);
  return page.evaluate(() => {
    const hint = document.getElementById('hint'), canvas = document.getElementById('screen');
    const main = window.zelph.windows.find((w) => w.title === 'ZELPH');
    const r = canvas.getBoundingClientRect(), per = r.width / canvas.width;
    const height = hint.parentNode.id === 'desk' ? hint.offsetHeight : null;
    return { place: hint.parentNode.id, bottom: (main.y + main.height) * per, room: r.height, height };
  });
}

describe(`the hint in ${kEngine}`, () => {
  test('stands below the main window where it just fits, and with the notes one pixel shorter', async () => {
    const tall = await OpenPage(session, '', { width: 1000, height: 800 });
    const roomy = await Hint(tall);
    await tall.close();
    assert.equal(roomy.place, 'desk');
    // The page just tall enough: the window's bottom, the gap of 8, the hint and 4 below it.
    const fits = roomy.bottom + 8 + roomy.height + 4;
    for (const [height, place] of [[fits, 'desk'], [fits - 1, 'notes']]) {
      const page = await OpenPage(session, '', { width: 1000, height });
      const hint = await Hint(page);
      assert.equal(hint.bottom, roomy.bottom, `${height}: the main window stands where it did`);
      assert.equal(hint.room, height, `${height}: the desktop is as tall as the page`);
      assert.equal(hint.place, place, `a page ${height} pixels tall`);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });
});
