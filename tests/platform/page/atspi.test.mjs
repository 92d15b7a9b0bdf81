// The page's controls as the platform's accessibility interface (AT-SPI) gives them to a
// screen reader, in the visible browser of ZELPH_BROWSER: the built page (make web) with
// the Display dialog opened by its script, read for roles, names, states, values and ARIA
// attributes; what lies at the middle of its controls, as a screen reader exploring by touch
// asks (the control, not the canvas under it); then Raise rows activated through AT-SPI, as
// a screen reader clicks, and the tree read again for the new value.
import test from 'node:test';
import assert from 'node:assert/strict';
import { kPage, Serve, ReadTree, Mismatches } from './atspi/atspi.mjs';

const kEngine = process.env.ZELPH_BROWSER || 'chromium';
const kTarget = { page: '?script=menu%20Display', waitFor: ['rows', 'Done'],
                  acts: [{ act: 'Raise rows', until: 'rows=16' }] };
const kAtPoints = { Done: 'push button', 'pin top': 'check box', Mono: 'radio button', perspective: 'slider' };

const kDesktop = { role: 'landmark', name: "Zelph's desktop" };
const kMain = { role: 'landmark', name: 'ZELPH' };
const kDisplay = { role: 'dialog', name: 'Display' };
const kMode = { role: 'panel', name: 'display mode' };

function Picture(rows) {
  return { role: 'image', name: `Not started, Tolvane model, ${rows} by 15 nodes, Mono, zoom 10 of 50, perspective 25, all edges pinned`,
           inside: kMain, attributes: { 'xml-roles': 'img' } };
}
function Count(name, value) {
  return { role: 'spin button', name, inside: kDisplay, states: ['focusable'], value: { current: value },
           attributes: { valuetext: String(value), 'xml-roles': 'spinbutton' } };
}

const kExpected = [
  { role: 'toggle button', name: 'Pause', inside: { role: 'landmark', name: 'Player' }, states: ['focusable', '!pressed'],
    attributes: { keyshortcuts: 'Pause' } },
  { role: 'toggle button', name: 'Full screen', states: ['focusable', '!pressed'] },
  { ...kMain, inside: kDesktop, attributes: { 'xml-roles': 'region' } },
  { role: 'menu item', name: 'Run', inside: kMain, attributes: { keyshortcuts: 'Alt+R' }, states: ['focusable'] },
  { role: 'menu item', name: 'Display', inside: kMain, attributes: { keyshortcuts: 'Alt+D' } },
  { role: 'menu item', name: 'Options', inside: kMain, attributes: { haspopup: 'menu', keyshortcuts: 'Alt+O' },
    states: ['expandable', 'has popup', '!expanded'] },
  Picture(15),
  { ...kDisplay, inside: kDesktop, attributes: { 'xml-roles': 'dialog' } },
  { ...kMode, inside: kDisplay, attributes: { 'xml-roles': 'radiogroup' } },
  { role: 'radio button', name: 'Mono', inside: kMode, states: ['checkable', 'checked', 'focusable'] },
  { role: 'radio button', name: 'Stereo', inside: kMode, states: ['checkable', '!checked'] },
  { role: 'radio button', name: 'Lighting', inside: kMode, states: ['checkable', '!checked'] },
  Count('rows', 15),
  Count('cols', 15),
  { role: 'push button', name: 'Raise rows', inside: kDisplay },
  { role: 'push button', name: 'Lower rows', inside: kDisplay },
  { role: 'slider', name: 'perspective', inside: kDisplay, states: ['focusable', 'horizontal'],
    value: { current: 25, min: 5, max: 100 }, attributes: { valuetext: '25', 'xml-roles': 'slider' } },
  ...['top', 'bottom', 'left', 'right'].map((side) => ({ role: 'check box', name: `pin ${side}`, inside: kDisplay,
    states: ['checkable', 'focusable', 'checked'] })),
  { role: 'push button', name: 'Defaults', inside: kDisplay, states: ['focusable'] },
  { role: 'push button', name: 'Done', inside: kDisplay, states: ['focusable'] },
];
// After Raise rows: the spin button's value and the picture's words.
const kRaised = [Count('rows', 16), Count('cols', 15), Picture(16)];

test(`the Display dialog reaches AT-SPI in ${kEngine} with its controls, each found at its middle, and Raise rows activated there raises rows`, async () => {
  const server = await Serve(kPage);
  try {
    const tree = await ReadTree(server.address + kTarget.page, kEngine,
      { waitFor: kTarget.waitFor, acts: kTarget.acts, atPoints: Object.keys(kAtPoints) });
    assert.deepEqual(Mismatches(tree, kExpected), []);
    assert.deepEqual(tree.points, Object.fromEntries(Object.entries(kAtPoints).map(([name, role]) => [name, { role, name }])),
      'what lies at the middle of each control');
    assert.deepEqual(Mismatches({ engine: kEngine, document: tree.after[0].document }, kRaised), []);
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
    { role: 'spin button', name: 'rows', inside: kMain, states: ['!focusable', 'checked'],
      attributes: { valuetext: '16' }, value: { current: 15, max: 40 } },
  ]), [
    'no spin button "cols" in firefox (its spin button nodes: "rows")',
    'spin button "rows" is not inside landmark "ZELPH" (it is inside document web "Zelph" > dialog "Display")',
    'spin button "rows" is focusable',
    'spin button "rows" is not checked',
    'spin button "rows" has valuetext "15", not "16"',
    'spin button "rows" has the max value 50, not 40',
  ]);
});
