// The keyboard's focus under the pointer: moving the mouse over the desktop or the bar
// leaves the focus where the keyboard put it (a bar button keeps Space and Enter); a press
// on the desktop gives the desktop the keys.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { OpenPage, StartBrowser, kEngine } from './browser.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

const Focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

describe(`the focus and the pointer in ${kEngine}`, () => {
  test('a mouse moving over the desktop and the bar leaves the focus on its button; a press on the desktop takes it', async () => {
    const page = await OpenPage(session);
    const desk = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { right: r.right, bottom: r.bottom };
    });
    const bar = await page.evaluate(() => {
      const r = document.getElementById('pause').getBoundingClientRect();
      return { x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 };
    });
    await page.focus('#describe');
    // Over the desktop below and beside the main window, then over the bar, then up.
    for (const [x, y] of [[desk.right - 40, desk.bottom - 40], [desk.right - 60, desk.bottom - 30], [bar.x, bar.y]])
      await page.mouse.move(x, y);
    assert.equal(await Focused(page), 'describe', 'the moves left the focus on Describe');
    await page.mouse.move(desk.right - 40, desk.bottom - 40);
    await page.mouse.down();
    assert.equal(await Focused(page), 'screen', 'the press gave the desktop the focus');
    await page.mouse.up();
    assert.equal(await Focused(page), 'screen');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});
