// Share's address stays short: a session too long to replay from an address is shared as
// its scene (the settings, set again as a person sets them, the animation started afresh),
// which a fresh page makes again; and whatever key the page journals, its replay reads.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Canvas, Messages, OpenPage, Settle, StartBrowser, kEngine } from './browser.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

const kMaxAddress = 2000;

function ScriptDone(page) {
  return page.waitForFunction(() => window.zelph.script && window.zelph.script.done >= window.zelph.script.total,
    { timeout: 60000, polling: 50 });
}

// Share clicked; what it copied, of which kind, and what its note said.
async function Share(page) {
  await page.click('#share');
  await page.waitForFunction(() => window.zelph.shared, { polling: 50 });
  return page.evaluate(() => ({ address: window.zelph.shared, kind: window.zelph.sharedKind,
                                note: window.zelph.notes[window.zelph.notes.length - 1] }));
}

async function Replayed(address) {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(address);
  await page.waitForFunction(() => window.zelph.replay && window.zelph.replay.finished, { timeout: 60000, polling: 50 });
  await Settle(page);
  return page;
}

function Windows(page) {
  return page.evaluate(() => window.zelph.windows.filter((w) => w.visible)
    .map((w) => `${w.title} ${w.x},${w.y} ${w.width}x${w.height}`).sort());
}

const Scene = (page) => page.evaluate(() => Module.UTF8ToString(Module._zelph_scene()));
const Repeat = (line, n) => Array(n).fill(line);

describe(`Share's address in ${kEngine}`, () => {
  test('a long session is shared as its scene, in a short address that makes the scene again', async () => {
    // Every setting far from its start, some only a thumb's drag reaches, the Physics
    // dialog left open; then a minute's worth of pointer moves, and the animation held.
    const lines = ['menu Options/Original', 'menu Display',
      ...Repeat('dialog Display scroll IDC_ROW_SCROLL lineup', 90), ...Repeat('dialog Display scroll IDC_COL_SCROLL linedown', 3),
      'dialog Display drag IDC_PERSP_SCROLL 98', 'dialog Display scroll IDC_PERSP_SCROLL lineleft',
      'dialog Display click IDC_STEREO', 'dialog Display click IDC_PIN_TOP', 'dialog Display click IDC_PIN_LEFT',
      'dialog Display click IDC_DONE', 'menu Physics', 'dialog Physics drag IDC_SPRING_SCROLL 11',
      'dialog Physics scroll IDC_SPRING_SCROLL pageright', 'dialog Physics scroll IDC_DAMP_SCROLL lineleft',
      'menu Run', 'mouse down right 10 10', 'frames 45', 'mouse up right 10 10',
      'mouse down middle 50 50', 'mouse move -29000 25000', 'mouse up middle -29000 25000'];
    for (let i = 0; i < 3600; ++i) lines.push(`${i % 60 ? 'and ' : ''}desktop mouse move ${300 + (i * 7) % 300} ${300 + (i * 13) % 200}`);
    lines.push('key press pause');
    const page = await OpenPage(session, '?script=' + encodeURIComponent(lines.join('\n')));
    await ScriptDone(page);
    await Settle(page);
    const scene = await Scene(page), windows = await Windows(page);
    assert.ok(windows.some((w) => w.startsWith('Physics ')), windows.join('\n'));
    const shared = await Share(page);
    assert.equal(shared.kind, 'scene');
    assert.match(shared.note, /opens this scene as it stands, started afresh/);
    assert.ok(shared.address.length <= kMaxAddress, `an address of ${shared.address.length} characters`);
    await page.close();

    const fresh = await Replayed(shared.address);
    assert.deepEqual(await Messages(fresh), []);
    assert.equal(await Scene(fresh), scene, 'the fresh page has the scene');
    assert.deepEqual(await Windows(fresh), windows);
    assert.equal(await fresh.evaluate(() => window.zelph.paused), true, 'held, as the session was');
    await fresh.close();
  });

  // The same settings give the same pictures: both pages start the mesh afresh and step it
  // alike, and show the same frames only if the mesh, the view, the mode, the pins and the
  // physics are the same.
  test("the scene's pictures are the session's, once both start afresh", async () => {
    const lines = ['menu Display', ...Repeat('dialog Display scroll IDC_ROW_SCROLL linedown', 6),
      ...Repeat('dialog Display scroll IDC_COL_SCROLL linedown', 4), 'dialog Display drag IDC_PERSP_SCROLL 55',
      'dialog Display click IDC_STEREO', 'dialog Display click IDC_PIN_TOP', 'dialog Display click IDC_PIN_LEFT',
      'dialog Display click IDC_DONE', 'menu Physics', 'dialog Physics drag IDC_SPRING_SCROLL 952',
      'dialog Physics scroll IDC_SPRING_SCROLL lineleft', 'dialog Physics scroll IDC_DAMP_SCROLL pageleft',
      'dialog Physics click IDC_DONE', 'menu Run', 'mouse down right 10 10', 'frames 6', 'mouse up right 10 10',
      'mouse down middle 50 50', 'mouse move 90 20', 'mouse up middle 90 20'];
    for (let i = 0; i < 3600; ++i) lines.push(`${i % 60 ? 'and ' : ''}desktop mouse move ${300 + (i * 7) % 300} ${300 + (i * 13) % 200}`);
    lines.push('key press pause');
    const page = await OpenPage(session, '?script=' + encodeURIComponent(lines.join('\n')));
    await ScriptDone(page);
    await Settle(page);
    const shared = await Share(page);
    assert.equal(shared.kind, 'scene');
    const fresh = await Replayed(shared.address);
    const pictures = [];
    for (const p of [page, fresh]) {
      await p.bringToFront();  // a page behind another is given no frames
      const main = await p.evaluate(() => window.zelph.windows.find((w) => w.title.startsWith('ZELPH')));
      await p.mouse.click(main.x + 20, main.y + 9);  // Run, which starts the mesh afresh
      await p.waitForFunction(() => window.zelph.menuChosen.includes('Run'), { polling: 50 });
      for (let i = 0; i < 25; ++i) {
        const paints = await p.evaluate(() => window.zelph.paints);
        await p.click('#step');
        await p.waitForFunction((n) => window.zelph.paints > n, { polling: 50 }, paints);
      }
      await Settle(p);
      pictures.push(await Canvas(p));
    }
    const [made, replayed] = pictures;
    let differ = 0;
    for (let y = 0; y < made.height; ++y) for (let x = 0; x < made.width; ++x) differ += made.at(x, y) !== replayed.at(x, y);
    assert.equal(differ, 0, 'pixels differ');
    await page.close();
    await fresh.close();
  });

  // DOM key codes go up to 255 (0xff, which a script once could not name); codes past a
  // byte are no virtual keys and the page passes them on to no one.
  test('a key the script reader did not know is journalled, and its replay is the session', async () => {
    const page = await OpenPage(session, '?script=' + encodeURIComponent('menu Run\nframes 10'));
    await ScriptDone(page);
    await page.evaluate(() => {
      for (const code of [255, 300])
        for (const type of ['keydown', 'keyup']) {
          const e = new KeyboardEvent(type, { bubbles: true, cancelable: true });
          Object.defineProperty(e, 'keyCode', { get: () => code });
          document.getElementById('screen').dispatchEvent(e);
        }
    });
    await page.keyboard.press('Pause');
    await page.waitForFunction(() => window.zelph.paused, { polling: 50 });
    await Settle(page);
    const journal = await page.evaluate(() => Module.UTF8ToString(Module._zelph_journal()));
    assert.match(journal, /\ndesktop key down 0xff\n(and )?desktop key up 0xff\n/);
    assert.doesNotMatch(journal, /0x2c/);
    const made = await Canvas(page);
    const shared = await Share(page);
    assert.equal(shared.kind, 'replay');
    await page.close();

    const fresh = await Replayed(shared.address);
    assert.deepEqual(await Messages(fresh), []);
    const replayed = await Canvas(fresh);
    let differ = 0;
    for (let y = 0; y < made.height; ++y) for (let x = 0; x < made.width; ++x) differ += made.at(x, y) !== replayed.at(x, y);
    assert.equal(differ, 0, 'pixels differ');
    await fresh.close();
  });
});
