// What the Orca screen reader says as a user tabs through the page's controls and changes
// them by the keys, in each engine of ZELPH_ENGINES (default: chromium firefox); Orca's
// debug logs go to ZELPH_ORCA_LOGS (a folder) when set. `make orca-test` runs it:
//   node --test tests/platform/page/atspi/orca.mjs
// As atspi.test.mjs, it reads the fixture of the mirror's ARIA patterns; the mirror itself
// is the page's folder with `?script=menu%20Display` in place of aria.html, and its keys.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { kFixtures, Serve, Listen, Unheard } from './atspi.mjs';

const kEngines = (process.env.ZELPH_ENGINES || 'chromium firefox').split(/\s+/).filter(Boolean);
const kLogs = process.env.ZELPH_ORCA_LOGS || '';
const kTarget = { folder: kFixtures, page: 'aria.html', waitFor: ['Done'] };

// Keys as xdotool names them; what Orca says after them, a line or lines in turn. Orca is
// in focus mode (keys go to the page) on the menu bar, spin buttons and sliders, and in
// browse mode on radio buttons and check boxes.
const kSteps = [
  { keys: 'Tab Tab', hear: 'Full screen toggle button not pressed' },
  { keys: 'Tab', hear: 'Run' },
  { keys: 'Right Right', hear: ['Options collapsed', 'opens menu'] },
  { keys: 'Tab', hear: ['Display dialog', 'display mode panel', 'Mono', 'selected radio button'] },
  { keys: 'Tab', hear: 'rows 15 spin button' },
  { keys: 'Up', hear: '16' },
  { keys: 'Tab', hear: 'cols 15 spin button' },
  { keys: 'Tab', hear: 'perspective horizontal slider 25' },
  { keys: 'Right', hear: '30' },
  { keys: 'Tab', hear: 'pin top check box not checked' },
  { keys: 'space', hear: 'checked' },
  { keys: 'Tab Tab Tab Tab', hear: 'Defaults push button' },
];

for (const engine of kEngines) {
  test(`Orca in ${engine} says each control's name, role and value, and the new value after a key`, async () => {
    const server = await Serve(kTarget.folder);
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
