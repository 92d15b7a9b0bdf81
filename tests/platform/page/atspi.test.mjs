// The page's controls as the platform's accessibility interface (AT-SPI) gives them to a
// screen reader, in the visible browser of ZELPH_BROWSER: roles, names, states, values and
// ARIA attributes. The fixture holds the ARIA patterns of the desktop's DOM mirror; to
// check the mirror itself, serve the page (kPage of browser.mjs) and open
// `?script=menu%20Display` in place of aria.html.
import test from 'node:test';
import assert from 'node:assert/strict';
import { kFixtures, Serve, ReadTree, Mismatches } from './atspi/atspi.mjs';

const kEngine = process.env.ZELPH_BROWSER || 'chromium';
const kTarget = { folder: kFixtures, page: 'aria.html', waitFor: ['Done'] };

const kDisplay = { role: 'dialog', name: 'Display' };
const kDesktop = { role: 'landmark', name: "Zelph's desktop" };
const kBar = { role: 'menu bar', name: 'ZELPH' };

const kExpected = [
  { role: 'push button', name: 'Pause', states: ['focusable'], inside: { role: 'landmark', name: 'Player' } },
  { role: 'toggle button', name: 'Full screen', states: ['focusable', '!pressed'] },
  { ...kBar, inside: kDesktop, attributes: { 'xml-roles': 'menubar' }, states: ['horizontal'] },
  { role: 'menu item', name: 'Run', inside: kBar, attributes: { keyshortcuts: 'Alt+R' }, states: ['focusable'] },
  { role: 'menu item', name: 'Options', inside: kBar, attributes: { haspopup: 'menu', keyshortcuts: 'Alt+O' },
    states: ['expandable', 'has popup', '!expanded'] },
  { role: 'menu item', name: 'Help', inside: kBar, attributes: { keyshortcuts: 'Alt+H' } },
  { ...kDisplay, inside: kDesktop, attributes: { 'xml-roles': 'dialog' } },
  { role: 'panel', name: 'display mode', inside: kDisplay, attributes: { 'xml-roles': 'radiogroup' } },
  { role: 'radio button', name: 'Mono', states: ['checkable', 'checked', 'focusable'] },
  { role: 'radio button', name: 'Stereo', states: ['checkable', '!checked'] },
  { role: 'radio button', name: 'Lighting', states: ['checkable', '!checked'] },
  ...['rows', 'cols'].map((name) => ({ role: 'spin button', name, inside: kDisplay, states: ['focusable'],
    value: { current: 15, min: 2, max: 50 }, attributes: { valuetext: '15', 'xml-roles': 'spinbutton' } })),
  { role: 'slider', name: 'perspective', inside: kDisplay, states: ['focusable', 'horizontal'],
    value: { current: 25, min: 5, max: 100 }, attributes: { valuetext: '25' } },
  ...['top', 'bottom', 'left', 'right'].map((side) => ({ role: 'check box', name: `pin ${side}`, inside: kDisplay,
    states: ['checkable', 'focusable', '!checked'] })),
  { role: 'push button', name: 'Defaults', inside: kDisplay, states: ['focusable'] },
  { role: 'push button', name: 'Done', inside: kDisplay, states: ['focusable'] },
];

test(`the controls reach AT-SPI in ${kEngine} with their roles, names, states, values and attributes`, async () => {
  const server = await Serve(kTarget.folder);
  try {
    const tree = await ReadTree(server.address + kTarget.page, kEngine, { waitFor: kTarget.waitFor });
    assert.deepEqual(Mismatches(tree, kExpected), []);
  } finally {
    server.close();
  }
});

test('a node that is not there, or not as expected, is told in words', () => {
  const spin = { role: 'spin button', name: 'rows', states: ['focusable'], attributes: { valuetext: '15' },
    value: { current: 15, min: 2, max: 50 }, children: [] };
  const tree = { engine: 'firefox', document: { role: 'document web', name: 'Zelph', states: [], attributes: {},
    children: [{ ...kDisplay, states: [], attributes: {}, children: [spin] }] } };
  assert.deepEqual(Mismatches(tree, [
    { role: 'spin button', name: 'cols' },
    { role: 'spin button', name: 'rows', inside: kBar, states: ['!focusable', 'checked'],
      attributes: { valuetext: '16' }, value: { current: 15, max: 40 } },
  ]), [
    'no spin button "cols" in firefox (its spin button nodes: "rows")',
    'spin button "rows" is not inside menu bar "ZELPH" (it is inside document web "Zelph" > dialog "Display")',
    'spin button "rows" is focusable',
    'spin button "rows" is not checked',
    'spin button "rows" has valuetext "15", not "16"',
    'spin button "rows" has the max value 50, not 40',
  ]);
});
