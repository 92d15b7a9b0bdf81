// The main window's menu bar in the page's mirror, from the keyboard: Home and End go to
// its first and last items, with a dialog open beside it as well, and the arrows along it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { OpenPage, StartBrowser, kEngine } from './browser.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

function Script(lines) { return '?script=' + encodeURIComponent(lines.join('\n')); }

const Item = (name) => `#mirror [role=menubar] [role=menuitem][aria-label=${name}]`;
const FocusedName = (page) => page.evaluate(() => document.activeElement.getAttribute('aria-label'));

describe(`the mirror's menu bar in ${kEngine}`, () => {
  for (const [what, query] of [['alone', ''], ['beside the Display dialog', Script(['menu Display'])]]) {
    test(`Home and End reach its first and last items, the arrows its neighbours: ${what}`, async () => {
      const page = await OpenPage(session, query);
      if (query) await page.waitForFunction(() => document.querySelector('#mirror [role=dialog]'), { polling: 50 });
      await page.waitForFunction((s) => document.querySelector(s), { polling: 50 }, Item('Physics'));
      await page.focus(Item('Physics'));
      const seen = [];
      for (const key of ['End', 'Home', 'ArrowRight', 'ArrowLeft', 'ArrowLeft']) {
        await page.keyboard.press(key);
        seen.push(await FocusedName(page));
      }
      assert.deepEqual(seen, ['Help', 'Run', 'Display', 'Run', 'Help']);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }
});
