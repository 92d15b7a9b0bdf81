// A shared address whose scene holds a line spaced by a carriage return, a vertical tab or
// a form feed: the line is refused with its place and what was expected, as any bad line
// of a shared scene is, and the program starts without the scene (before, the script
// reader aborted the program and the page stayed at "Replaying 0%").
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Messages, OpenPage, ShareFragment, StartBrowser, kEngine } from './browser.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

describe(`A shared scene with an oddly spaced line in ${kEngine}`, () => {
  test('is refused with its line, and the program starts without it', async () => {
    const probe = await OpenPage(session);
    const fragment = await ShareFragment(probe, 'menu Run\nmouse move 1 2 in\rmain\nframes 5\n');
    await probe.close();
    const page = await OpenPage(session, fragment);
    await page.waitForFunction(() => window.zelph.messages.length > 0, { polling: 50 });
    const messages = (await Messages(page)).join('\n');
    assert.match(messages, /quorvex: shared:2: mouse: expected .*got "mouse move 1 2 in\\x0dmain"; only spaces and tabs/);
    assert.match(messages, /The shared scene cannot be replayed; Zelph starts without it\./);
    await page.waitForFunction(() => window.zelph.windows.some((w) => w.title.startsWith('ZELPH') && w.visible),
      { polling: 50 });
    assert.equal(await page.evaluate(() => window.zelph.ended), null, 'the program runs');
    assert.equal(await page.evaluate(() => { const bar = document.getElementById('replay'); return !bar || bar.hidden; }),
      true, 'no replay is shown under way');
    // The visitor has it at once: a click on Run animates the picture.
    const main = await page.evaluate(() => window.zelph.windows.find((w) => w.title.startsWith('ZELPH')));
    await page.mouse.click(main.x + 20, main.y + 9);
    await page.waitForFunction((n) => window.zelph.paints > n + 5, { polling: 50 }, await page.evaluate(() => window.zelph.paints));
    assert.deepEqual(page.problems.filter((p) => p.startsWith('page error')), []);
    await page.close();
  });
});
