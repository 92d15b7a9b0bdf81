// The desktop for assistive technology: the page's mirror of the layer's accessibility
// tree, checked by axe-core in each state a visitor brings about; the Display dialog
// walked with the keys alone and by activation alone (a screen reader's click on each
// element), in Chromium also through the browser's own accessibility tree; Tab through
// the desktop and out of it; and what the page says of what changed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { Canvas, OpenPage, Settle, StartBrowser, kEngine } from './browser.mjs';

const kAxe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const kWhite = 0xffffff;

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

function Script(lines) { return '?script=' + encodeURIComponent(lines.join('\n')); }

const Until = (page, what, arg) => page.waitForFunction(what, { polling: 50, timeout: 30000 }, arg);
// Waits until the mirror holds an element matching the selector.
const Shown = (page, selector) => Until(page, (s) => document.querySelector('#mirror ' + s), selector);
const Gone = (page, selector) => Until(page, (s) => !document.querySelector('#mirror ' + s), selector);
const ScriptDone = (page) => Until(page, () => window.zelph.script && window.zelph.script.done >= window.zelph.script.total);
const State = (page) => page.evaluate(() => window.zelphAccess.current().state);
const Said = (page) => page.evaluate(() => window.zelphAccess.said.slice());
const SaidAt = (page, text) => Until(page, (t) => window.zelphAccess.said.includes(t), text);

// What assistive technology makes of the element with the focus.
const Focused = (page) => page.evaluate(() => {
  const a = document.activeElement;
  return { id: a.id, role: a.getAttribute('role') || a.localName, name: a.getAttribute('aria-label') || a.textContent,
           inMirror: document.getElementById('mirror').contains(a) };
});

// Until the element's attribute reads the value (the program has handled the action).
const Reads = (page, selector, name, value) => Until(page, ([s, n, v]) => {
  const el = document.querySelector('#mirror ' + s);
  return el && el.getAttribute(n) === v;
}, [selector, name, value]);

// A screen reader's activation: the events a browser gives the element it activates.
async function Activate(page, selector) {
  await Shown(page, selector);
  return page.$eval('#mirror ' + selector, (el) => {
    for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup'])
      el.dispatchEvent(new (type.startsWith('pointer') ? PointerEvent : MouseEvent)(type, { bubbles: true, cancelable: true }));
    el.click();
  });
}

// The browser's own accessibility tree (Chromium, over CDP): the node of that role and
// name, with its value and properties.
async function AxNode(page, role, name) {
  const cdp = page.cdp = page.cdp || await page.target().createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const found = nodes.find((n) => !n.ignored && n.role && n.role.value === role && n.name && n.name.value === name);
  if (!found) return null;
  const props = {};
  for (const p of found.properties || []) props[p.name] = p.value.value;
  return { value: found.value && found.value.value, ...props };
}
// In Chromium, what the DOM shows is also what the browser hands to a screen reader.
async function SameForReader(page, role, name, expected) {
  if (kEngine !== 'chromium') return;
  const node = await AxNode(page, role, name);
  assert.ok(node, `the accessibility tree has the ${role} ${name}`);
  for (const [key, value] of Object.entries(expected)) assert.equal(node[key], value, `${role} ${name}: ${key}`);
}

async function Violations(page) {
  await page.addScriptTag({ path: kAxe });
  return page.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

// Whether the main window's picture left of the Display dialog shows white (Mono does).
async function ShowsWhite(page) {
  const [main, dialog] = await page.evaluate(() => ['ZELPH', 'Display'].map((t) => window.zelph.windows.find((w) => w.title.startsWith(t))));
  const c = await Canvas(page);
  for (let y = main.y + 19; y < main.y + main.height; ++y)
    for (let x = main.x; x < Math.min(main.x + main.width, dialog.x - 4); ++x) if (c.at(x, y) === kWhite) return true;
  return false;
}
async function ColoursWhen(page, white, what) {
  for (let tries = 0; (await ShowsWhite(page)) !== white; ++tries) {
    if (tries > 300) assert.fail(`the picture never showed ${what}`);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
}

const kDialog = '[role=dialog][aria-label=Display]';
const kRows = '[role=spinbutton][aria-label=rows]';

describe(`the desktop for assistive technology in ${kEngine}`, () => {
  const kStates = [
    { name: 'the animation running', lines: ['menu Run', 'frames 5'], shows: '[role=img][aria-label^=Running]' },
    { name: 'the Display dialog', lines: ['menu Display'], shows: kDialog },
    { name: 'the Physics dialog', lines: ['menu Physics'], shows: '[role=dialog][aria-label=Physics]' },
    { name: 'the About dialog', lines: ['menu About'], shows: '[role=dialog][aria-label=About]' },
    { name: 'a menu', lines: ['menu Options'], shows: '[role=menu] [role=menuitemradio][aria-checked=true]' },
    { name: 'the help viewer', lines: ['menu Help'], shows: '[role=region] article h2' },
    { name: 'a message box', query: '&palette=16,2', lines: ['menu Display', 'dialog Display click IDC_LIGHTING'],
      shows: '[role=alertdialog][aria-modal=true]' },
  ];
  test('axe-core finds no violation: running, with each dialog, a menu, the help viewer, a message box', async () => {
    for (const s of kStates) {
      const page = await OpenPage(session, Script(s.lines) + (s.query || ''));
      await Shown(page, s.shows);
      assert.deepEqual(await Violations(page), [], s.name);
      assert.deepEqual(page.problems, [], s.name);
      await page.close();
    }
  });

  test('the Display dialog with the keys alone: opened from the menu bar, rows, Stereo, a pin, and Done', async () => {
    const page = await OpenPage(session, Script(['menu Run', 'frames 3']));
    await ScriptDone(page);
    await page.focus('#help');
    await page.keyboard.press('Tab');
    assert.equal((await Focused(page)).id, 'screen', 'the desktop after the bar');
    await page.keyboard.press('Tab');
    assert.deepEqual(await Focused(page), { id: 'zm-w16_menu_0', role: 'menuitem', name: 'Run', inMirror: true });
    await page.keyboard.press('ArrowRight');
    assert.equal((await Focused(page)).name, 'Display');
    await page.keyboard.press('Enter');
    await Shown(page, kDialog);
    // The dialog gives its focus to Done, and the browser's focus follows.
    await Until(page, () => document.activeElement.getAttribute('aria-label') === 'Done');
    await SameForReader(page, 'button', 'Done', { focused: true });
    for (const name of ['Defaults', 'cols', 'rows']) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal((await Focused(page)).name, name, 'Shift+Tab goes back through the dialog');
    }
    await page.keyboard.press('ArrowUp');
    await Reads(page, kRows, 'aria-valuenow', '16');
    assert.equal(await page.$eval('#mirror ' + kRows, (el) => el.getAttribute('aria-valuetext')), '16', 'the number the dialog shows');
    assert.equal((await State(page)).rows, 16);
    await SameForReader(page, 'spinbutton', 'rows', { value: 16, focused: true });

    // Tab lands on the checked radio button; an arrow chooses the next.
    for (let tabs = 0; (await Focused(page)).role !== 'radio'; ++tabs) {
      assert.ok(tabs < 12, 'Tab reaches the display mode');
      await page.keyboard.press('Tab');
    }
    assert.equal((await Focused(page)).name, 'Mono');
    await page.keyboard.press('ArrowDown');
    await Reads(page, '[role=radio][aria-label=Stereo]', 'aria-checked', 'true');
    assert.equal((await Focused(page)).name, 'Stereo');
    await ColoursWhen(page, false, 'Stereo\'s colours');
    assert.equal((await State(page)).mode, 'Stereo');
    await SameForReader(page, 'radio', 'Stereo', { checked: 'true', focused: true });
    await SameForReader(page, 'radio', 'Mono', { checked: 'false' });

    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal((await Focused(page)).name, 'pin bottom');
    await page.keyboard.press(' ');
    await Reads(page, '[role=checkbox][aria-label="pin bottom"]', 'aria-checked', 'false');
    await Shown(page, '[role=img][aria-label$="top, left and right edges pinned"]');
    await SameForReader(page, 'checkbox', 'pin bottom', { checked: 'false', focused: true });

    await page.keyboard.down('Shift');
    while ((await Focused(page)).name !== 'Done') await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await page.keyboard.press('Enter');
    await Gone(page, kDialog);
    // The focus goes back to the menu item that opened the dialog.
    await Until(page, () => document.activeElement.getAttribute('aria-label') === 'Display');
    await SameForReader(page, 'menuitem', 'Display', { focused: true });
    assert.deepEqual((await Said(page)).filter((t) => /dialog/.test(t)), ['Display dialog opened.', 'Display dialog closed.']);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the Display dialog by activation alone, each once and never as a click on the canvas', async () => {
    const page = await OpenPage(session, Script(['menu Run', 'frames 3']));
    await ScriptDone(page);
    await Activate(page, '[role=menuitem][aria-label=Display]');
    await Shown(page, kDialog);
    await Activate(page, 'button[aria-label="Raise rows"]');
    await Reads(page, kRows, 'aria-valuenow', '16');
    await SameForReader(page, 'spinbutton', 'rows', { value: 16 });
    await Activate(page, '[role=radio][aria-label=Stereo]');
    await Reads(page, '[role=radio][aria-label=Stereo]', 'aria-checked', 'true');
    await ColoursWhen(page, false, 'Stereo\'s colours');
    await Activate(page, '[role=checkbox][aria-label="pin top"]');
    await Reads(page, '[role=checkbox][aria-label="pin top"]', 'aria-checked', 'false');
    await Activate(page, 'button[aria-label=Done]');
    await Gone(page, kDialog);
    const state = await State(page);
    assert.deepEqual([state.rows, state.mode], [16, 'Stereo'], 'each activation acted once');
    assert.match(await page.$eval('#mirror [role=img][aria-label^=Running]', (el) => el.getAttribute('aria-label')),
      /bottom, left and right edges pinned$/, 'the pin toggled once');
    const journal = await page.evaluate(() => Module.UTF8ToString(Module._zelph_journal()));
    assert.doesNotMatch(journal, /desktop mouse/, 'nothing reached the canvas');
    assert.match(journal, /in Display/, 'the journal holds the actions');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // The elements lie under the pointer, so that a screen reader exploring by touch finds
  // them (its hit test is the page's); the real mouse's press there is the canvas's.
  test('a point over a control finds its element; the real mouse there clicks the program, once', async () => {
    const page = await OpenPage(session, Script(['menu Run', 'frames 3', 'menu Display']));
    await Shown(page, kDialog);
    const Middle = (s) => page.$eval('#mirror ' + s, (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    for (const name of ['pin top', 'Mono', 'Done', 'Raise rows', 'perspective']) {
      const at = await Middle(`[aria-label="${name}"]`);
      assert.equal(await page.evaluate((p) => document.elementFromPoint(p.x, p.y).getAttribute('aria-label'), at), name);
    }
    const raise = await Middle('[aria-label="Raise rows"]');
    await page.mouse.click(raise.x, raise.y);
    await Reads(page, kRows, 'aria-valuenow', '16');
    const pin = await Middle('[aria-label="pin top"]');
    await page.mouse.click(pin.x, pin.y);
    await Reads(page, '[role=checkbox][aria-label="pin top"]', 'aria-checked', 'false');
    const done = await Middle('[aria-label=Done]');
    await page.mouse.click(done.x, done.y);
    await Gone(page, kDialog);
    assert.equal((await State(page)).rows, 16, 'the click raised the rows once');
    assert.match(await page.$eval('#mirror [role=img][aria-label^=Running]', (el) => el.getAttribute('aria-label')),
      /bottom, left and right edges pinned$/, 'the pin toggled once');
    const journal = await page.evaluate(() => Module.UTF8ToString(Module._zelph_journal()));
    assert.match(journal, /desktop mouse down left/, 'the clicks reached the canvas');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('Tab goes from the bar through every control of the desktop and out of it, Shift+Tab back', async () => {
    const page = await OpenPage(session, Script(['menu Display']));
    await Shown(page, kDialog);
    await page.focus('#help');
    const kOrder = ['screen', 'Run', 'rows', 'cols', 'Defaults', 'Done', 'perspective', 'pin right', 'pin top', 'pin left',
      'pin bottom', 'Mono', 'hint-close'];
    const seen = [];
    for (;;) {
      await page.keyboard.press('Tab');
      const f = await page.evaluate(() => {
        const a = document.activeElement;
        return { id: a.id, name: a.getAttribute('aria-label'), out: !document.getElementById('desk').contains(a) };
      });
      if (f.out) break;
      seen.push(f.id === 'screen' || f.id === 'hint-close' ? f.id : f.name);
      assert.ok(seen.length <= kOrder.length, `Tab stays in the desktop: ${seen}`);
    }
    assert.deepEqual(seen, kOrder);
    await page.focus('#hint-close');
    const back = [];
    for (;;) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      const f = await page.evaluate(() => ({ id: document.activeElement.id, name: document.activeElement.getAttribute('aria-label') }));
      if (f.id === 'help') break;
      back.push(f.id === 'screen' ? f.id : f.name);
      assert.ok(back.length < kOrder.length, `Shift+Tab stays in the desktop: ${back}`);
    }
    assert.deepEqual(back, kOrder.slice(0, -1).reverse());
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('F6 goes round the windows and the bar; the layer\'s focus moves the browser\'s in the menus the program\'s keys work', async () => {
    const page = await OpenPage(session, Script(['menu Display']));
    await Shown(page, kDialog);
    await page.focus('#screen');
    await page.keyboard.press('F6');
    await Until(page, () => document.activeElement.closest('[role=region][aria-label=ZELPH]') !== null);
    await Until(page, () => window.zelphAccess.current().nodes[0].states.includes('active'));
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyO');
    await page.keyboard.up('Alt');
    await Shown(page, '[role=menu][aria-label=Options]');
    assert.equal(await page.$eval('#mirror [aria-label=Options][aria-haspopup=menu]', (el) => el.getAttribute('aria-expanded')), 'true');
    // The popup opens at its first item, and the browser's focus is there.
    await Until(page, () => document.activeElement.getAttribute('aria-label') === 'Tolvane');
    await page.keyboard.press('ArrowDown');
    await Until(page, () => document.activeElement.getAttribute('aria-label') === 'Original');
    await SameForReader(page, 'menuitemradio', 'Original', { focused: true, checked: 'false' });
    await page.keyboard.press('Enter');
    await Gone(page, '[role=menu]');
    // The popup went with its item: the focus is back on its menu bar item.
    await Until(page, () => document.activeElement.getAttribute('aria-label') === 'Options');
    assert.equal((await State(page)).original, true);
    await page.keyboard.press('F6');
    await Until(page, () => document.activeElement.closest('[role=dialog]') !== null);
    await page.keyboard.press('F6');
    assert.equal((await Focused(page)).id, 'pause', 'then the bar');
    await page.keyboard.press('F6');
    await Until(page, () => document.activeElement.closest('[role=region][aria-label=ZELPH]') !== null);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the journal holds what the mirror did: its Share replays the walk to the same canvas, pixel for pixel', async () => {
    const page = await OpenPage(session);
    await Activate(page, '[role=menuitem][aria-label=Run]');
    await Shown(page, '[role=img][aria-label^=Running]');
    await page.focus('#mirror [role=menuitem][aria-label=Run]');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await Until(page, () => document.activeElement.getAttribute('aria-label') === 'Done');
    // Focus moves without a click (Defaults, then rows), keys become clicks on the arrows,
    // the box and the radio button, and the dialog draws the focus where each lands.
    for (const name of ['Defaults', 'cols', 'rows']) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      await Until(page, (n) => window.zelphAccess.current().nodes.some((m) => m.name === n && m.states.includes('focused')), name);
    }
    await page.keyboard.press('ArrowUp');
    await Reads(page, kRows, 'aria-valuenow', '16');
    await page.focus('#mirror [role=checkbox][aria-label="pin top"]');
    await page.keyboard.press(' ');
    await Reads(page, '[role=checkbox][aria-label="pin top"]', 'aria-checked', 'false');
    await page.focus('#mirror [role=radio][aria-label=Mono]');
    await page.keyboard.press('ArrowDown');
    await Reads(page, '[role=radio][aria-label=Stereo]', 'aria-checked', 'true');
    await page.focus('#mirror button[aria-label=Defaults]');
    await Until(page, () => window.zelphAccess.current().nodes.some((m) => m.name === 'Defaults' && m.states.includes('focused')));
    await page.keyboard.press('Pause');
    await page.waitForFunction(() => document.title.includes('paused'));
    await Until(page, () => !window.zelphAccess.current().waiting);
    await Settle(page);
    const made = await Canvas(page);
    const journal = await page.evaluate(() => Module.UTF8ToString(Module._zelph_journal()));
    assert.match(journal, /\ndialog Display focus IDC_DEFAULTS\n/, 'the focus that moved without a click');
    await page.click('#share');
    await page.waitForFunction(() => window.zelph.shared);
    assert.ok(await page.evaluate(() => window.zelph.notes.some((n) => /replays this session/.test(n))), 'the address replays the session');
    const address = await page.evaluate(() => window.zelph.shared);
    await page.close();

    const fresh = await session.browser.newPage();
    await fresh.setViewport({ width: 800, height: 600 });
    await fresh.goto(address);
    await fresh.waitForFunction(() => window.zelph.replay && window.zelph.replay.finished, { timeout: 60000 });
    await Settle(fresh);
    const replayed = await Canvas(fresh);
    let differ = 0;
    for (let y = 0; y < made.height; ++y) for (let x = 0; x < made.width; ++x) differ += replayed.at(x, y) !== made.at(x, y);
    assert.equal(differ, 0, 'pixels differ after the replay');
    await fresh.close();
  });

  test('what changes is said: the dialogs, the animation, the Original model, Defaults, a held value, a warning', async () => {
    const page = await OpenPage(session, '?palette=16,2');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('status').getAttribute('role'),
      document.getElementById('alert').getAttribute('role')]), ['status', 'alert'], 'both regions are there from the start');
    await Shown(page, '[role=menuitem][aria-label=Run]');
    await Activate(page, '[role=menuitem][aria-label=Run]');
    await SaidAt(page, 'The animation started.');
    await page.click('#pause');
    await SaidAt(page, 'The animation paused.');
    assert.deepEqual(await page.$eval('#pause', (b) => [b.textContent, b.getAttribute('aria-pressed')]), ['Pause', 'true']);
    await page.click('#pause');
    await SaidAt(page, 'The animation resumed.');
    await Activate(page, '[role=menuitem][aria-label=Run]');
    await SaidAt(page, 'The animation restarted.');
    await Activate(page, '[role=menuitem][aria-label=Options]');
    await Activate(page, '[role=menuitemradio][aria-label=Original]');
    await SaidAt(page, 'Original model: the mesh grows to 15 by 17 nodes.');

    await Activate(page, '[role=menuitem][aria-label=Display]');
    await SaidAt(page, 'Display dialog opened.');
    // A held arrow changes the rows at each repeat; the value is said once it is let go.
    await page.focus('#mirror ' + kRows);
    await page.keyboard.down('ArrowUp');
    await Reads(page, kRows, 'aria-valuenow', '16');
    await page.keyboard.down('ArrowUp');
    await page.keyboard.down('ArrowUp');
    await Until(page, () => window.zelphAccess.current().state.rows === 18);
    assert.equal(await page.$eval('#mirror ' + kRows, (el) => el.getAttribute('aria-valuenow')), '16', 'held, the value stays');
    await page.keyboard.up('ArrowUp');
    await Reads(page, kRows, 'aria-valuenow', '18');
    await Activate(page, 'button[aria-label=Defaults]');
    await SaidAt(page, 'Defaults restored: rows: 15, cols: 15, perspective: 25.');

    await Activate(page, '[role=radio][aria-label=Lighting]');
    await Until(page, () => document.querySelector('#alert').textContent === 'Warning: Not Enough Colors');
    await Activate(page, '[role=alertdialog] button');
    await Gone(page, '[role=alertdialog]');
    await Activate(page, 'button[aria-label=Done]');
    await SaidAt(page, 'Display dialog closed.');

    await page.click('#describe');
    const words = await page.$eval('#mirror [role=img][aria-label^=Running]', (el) => el.getAttribute('aria-label'));
    await SaidAt(page, words);
    assert.match(words, /^Running, Original model, 15 by 15 nodes, Mono, zoom \d+ of 50, perspective 25, all edges pinned$/);
    assert.equal(await page.evaluate(() => document.getElementById('status').textContent), words);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});
