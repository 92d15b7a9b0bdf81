// What the Orca screen reader says as a user opens the built page's Display dialog (make
// web) from the menu bar and goes through it by the keys, in each engine of ZELPH_ENGINES
// (default: chromium firefox); Orca's debug logs go to ZELPH_ORCA_LOGS (a folder) when set.
// `make orca-test` runs it:
//   node --test tests/platform/page/atspi/orca.mjs
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { kPage, Serve, Listen, Unheard } from './atspi.mjs';

const kEngines = (process.env.ZELPH_ENGINES || 'chromium firefox').split(/\s+/).filter(Boolean);
const kLogs = process.env.ZELPH_ORCA_LOGS || '';
// The page as a visitor opens it, once the program has put up its menu bar.
const kTarget = { page: '', waitFor: ['Display'] };

// Keys as xdotool names them; what Orca says after them, a line or lines in turn. Orca is
// in focus mode (keys go to the page) on the menu bar, spin buttons and sliders, and in
// browse mode on buttons, radio buttons and check boxes, where Down moves its own caret
// (and the focus) to the next control. The Tab order: the bar's ten buttons, the canvas,
// the menu bar, then the dialog's controls as the program orders them. The page's status
// says the dialog opened and closed.
const kSteps = [
  { keys: 'Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab', hear: 'Help push button' },
  { keys: 'Tab', hear: "Zelph: the desktop with Zelph's windows canvas" },
  { keys: 'Tab', hear: 'Run' },
  { keys: 'Right', hear: 'Display' },
  { keys: 'Return', hear: ['dialog', 'Done push button', 'Display dialog opened'] },
  { keys: 'shift+Tab shift+Tab shift+Tab', hear: 'rows 15 spin button' },
  { keys: 'Up', hear: '16' },
  { keys: 'Tab Tab Tab Tab', hear: 'perspective horizontal slider 25' },
  { keys: 'Right', hear: '30' },
  { keys: 'Tab', hear: 'pin right check box checked' },
  { keys: 'space', hear: 'not checked' },
  { keys: 'Tab Tab Tab Tab', hear: ['display mode panel', 'Mono', 'selected radio button'] },
  { keys: 'Down', hear: ['Stereo', 'not selected radio button'] },
  { keys: 'space', hear: 'selected' },
  { keys: 'shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab', hear: 'Done push button' },
  { keys: 'Return', hear: ['Display', 'Display dialog closed'] },
];

for (const engine of kEngines) {
  test(`Orca in ${engine} says the Display dialog's controls with their names, roles and values, and each change by a key`, async () => {
    const server = await Serve(kPage);
    try {
      if (kLogs) fs.mkdirSync(kLogs, { recursive: true });
      const log = kLogs && path.join(kLogs, `orca-${engine}.log`);
      const report = await Listen(server.address + kTarget.page, engine, kSteps, { waitFor: kTarget.waitFor, log });
      assert.deepEqual(Unheard(report, kSteps), []);
    } finally {
      server.close();
    }
  });
}
