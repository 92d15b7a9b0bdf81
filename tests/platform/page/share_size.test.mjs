// A shared address opened in a page of another size than the one it was made in: the
// scene replays on a desktop of the size it was made on, so that every click lands where
// it did, to the same settings, zoom and picture; then the desktop takes the page's own
// size, every window in view.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { MouseAndTouch, OpenPage, PollByTime, Settle, kEngine } from './browser.mjs';

const sessions = MouseAndTouch();
const kWait = { polling: 50, timeout: 60000 };
const kCaption = 20;  // the caption bar above a window's surface

function Script(lines) { return '?script=' + encodeURIComponent(lines.join('\n')); }

function Window(page, title) {
  return page.evaluate((t) => window.zelph.windows.find((w) => w.title.startsWith(t) && w.visible), title);
}

// The main window's picture as the bar's Screenshot downloads it, whatever lies over the
// window: its size and a hash of its pixels.
async function Picture(page) {
  const n = await page.evaluate(() => window.zelph.downloads.length);
  await page.click('#screenshot');
  await page.waitForFunction((k) => window.zelph.downloads.length > k, kWait, n);
  return page.evaluate(async (k) => {
    const bitmap = await createImageBitmap(window.zelph.downloads[k].blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height), context = c.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, c.width, c.height).data;
    let hash = 2166136261;
    for (const byte of pixels) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
    return `${c.width} x ${c.height}, ${hash.toString(16)}`;
  }, n);
}

// What the session has come to: its settings (the scene Share would write, less the
// desktop's size), the zoom, the pause, the windows' titles, sizes and places, and the
// main window's picture.
async function State(page) {
  return {
    ...await page.evaluate(() => ({
      scene: Module.UTF8ToString(Module._zelph_scene()).split('\n').filter((l) => !/^desktop screen /.test(l)),
      zoom: window.zelph.zoom.zoom, paused: window.zelph.paused,
      windows: window.zelph.windows.filter((w) => w.visible).map((w) => `${w.title} ${w.width}x${w.height}`).sort(),
      places: window.zelph.windows.filter((w) => w.visible).map((w) => `${w.title} at ${w.x},${w.y}`).sort(),
    })),
    picture: await Picture(page),
  };
}

// Drags the Display dialog by its caption, `by` pixels; gives the dialog once it has
// come to the place across it was dragged to (the desktop may keep it from going as low).
async function DragDialog(page, by) {
  const dialog = await Window(page, 'Display');
  const from = { x: dialog.x + 60, y: dialog.y - 10 };
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + by.x, from.y + by.y, { steps: 6 });
  await page.mouse.up();
  await page.waitForFunction((x, y) => {
    const w = window.zelph.windows.find((d) => d.title === 'Display');
    return w.x === x && (y === null || w.y === y);
  }, kWait, dialog.x + by.x, by.y < 0 ? dialog.y + by.y : null);
  return Window(page, 'Display');
}

describe(`a shared address in a page of another size, in ${kEngine}`, () => {
  // The scene is made at 1000 x 700, a desktop of 912 x 700. Its Display dialog is
  // dragged to the desktop's bottom right, where the desktop keeps its caption in reach,
  // higher than the pointer took it, and from there up to where its rows' arrow is
  // clicked: beyond the desktops of the smaller pages it is opened in.
  const kOpened = [
    { name: 'a smaller window', width: 800, height: 600, scale: 1 },
    { name: 'a wider window at ratio 1.5', width: 1280, height: 800, scale: 1.5 },
    { name: 'a phone on its side', width: 844, height: 390, scale: 3, touch: true },
    { name: 'a larger window', width: 1400, height: 900, scale: 1, larger: true },
  ];
  let address, made;
  before(async () => {
    const page = await OpenPage(sessions.mouse, Script(['menu Run', 'frames 10', 'menu Display']), { width: 1000, height: 700 });
    await page.waitForFunction(() => window.zelph.script && window.zelph.script.done >= window.zelph.script.total &&
      window.zelph.windows.some((w) => w.title === 'Display' && w.visible), kWait);
    const desk = await page.evaluate(() => {
      const c = document.getElementById('screen');
      return { width: c.width, height: c.height };
    });
    const dialog = await Window(page, 'Display');
    const by = { x: desk.width - 4 - (dialog.x + dialog.width), y: desk.height - 3 - (dialog.y - 10) };
    const low = await DragDialog(page, by);
    assert.ok(low.y < dialog.y + by.y, `the desktop kept the dialog's caption in reach (${low.y}, dragged to ${dialog.y + by.y})`);
    const moved = await DragDialog(page, { x: 0, y: -300 });
    assert.ok(moved.x + moved.width > 800 && moved.y + moved.height > 600, `the dialog at ${moved.x},${moved.y}`);
    for (let i = 0; i < 3; ++i) await page.mouse.click(moved.x + 213, moved.y + 39);
    await page.evaluate(() => Module.zoomTo(25));
    await page.waitForFunction(() => window.zelph.zoom.zoom === 25, kWait);
    await page.keyboard.press('Pause');
    await page.waitForFunction(() => window.zelph.paused && document.title.includes('paused'), kWait);
    await Settle(page);
    // The page's list of windows names the main window as its caption reads.
    assert.deepEqual(await page.evaluate(() => [window.zelph.windows[0].title, document.title]), ['ZELPH (paused)', 'ZELPH (paused)']);
    made = await State(page);
    await page.click('#share');
    await page.waitForFunction(() => window.zelph.shared, kWait);
    address = await page.evaluate(() => window.zelph.shared);
    assert.equal(await page.evaluate(() => window.zelph.sharedKind), 'replay');
    await page.close();
  });

  // The phone's desktop is too short for the main window, which it maximises: the replay
  // starts on a desktop of the phone's size, so that the window is maximised there too.
  test('a scene made on a phone on its side replays on a desktop with the main window maximised, then filling the desktop', async () => {
    const phone = await OpenPage(sessions.touch, Script(['menu Run', 'frames 10', 'menu Display']), { width: 844, height: 390, scale: 3 });
    await phone.waitForFunction(() => window.zelph.script && window.zelph.script.done >= window.zelph.script.total &&
      window.zelph.windows.some((w) => w.title === 'Display' && w.visible), kWait);
    const dialog = await Window(phone, 'Display');
    for (let i = 0; i < 3; ++i) await phone.touchscreen.tap(dialog.x + 213, dialog.y + 39);  // one CSS pixel a desktop pixel
    await phone.keyboard.press('Pause');
    await phone.waitForFunction(() => window.zelph.paused && document.title.includes('paused'), kWait);
    await Settle(phone);
    const there = await State(phone);
    const Main = (page) => page.evaluate(() => ({ main: window.zelph.windows[0], width: document.getElementById('screen').width }));
    const onPhone = await Main(phone);
    assert.ok(onPhone.main.x <= 0 && onPhone.main.x + onPhone.main.width >= onPhone.width, 'the phone maximised the main window');
    await phone.click('#share');
    await phone.waitForFunction(() => window.zelph.shared, kWait);
    const shared = await phone.evaluate(() => window.zelph.shared);
    await phone.close();

    const page = PollByTime(await sessions.mouse.browser.newPage());
    await page.setViewport({ width: 1000, height: 700 });
    await page.goto(shared);
    await page.waitForFunction(() => window.zelph.replay && window.zelph.replay.finished, kWait);
    await page.waitForFunction(() => document.getElementById('screen').width === document.getElementById('desk').clientWidth, kWait);
    await Settle(page);
    const here = await State(page), onDesktop = await Main(page);
    assert.deepEqual(here.scene, there.scene, 'the settings');
    assert.deepEqual(here.places.filter((w) => w.startsWith('Display')), there.places.filter((w) => w.startsWith('Display')));
    assert.ok(onDesktop.main.x <= 0 && onDesktop.main.x + onDesktop.main.width >= onDesktop.width,
      `the main window at ${onDesktop.main.x} ${onDesktop.main.width} wide fills the ${onDesktop.width} pixels of the desktop`);
    await page.close();
  });

  for (const o of kOpened) {
    test(`opened in ${o.name}: it replays to the same state, then the desktop fits the page, the windows in view`, async () => {
      const page = PollByTime(await sessions.on(o.touch).browser.newPage());
      await page.setViewport({ width: o.width, height: o.height, deviceScaleFactor: o.scale, hasTouch: !!o.touch });
      await page.goto(address);
      await page.waitForFunction(() => window.zelph.replay && window.zelph.replay.finished, kWait);
      await Settle(page);
      // The desktop's room beside the bar, in desktop pixels, once it is the page's own.
      await page.waitForFunction(() => {
        const c = document.getElementById('screen'), r = c.getBoundingClientRect(), desk = document.getElementById('desk');
        const per = r.width / c.width;
        return desk.clientWidth - r.width < per && desk.clientHeight - r.height < per && r.width <= desk.clientWidth &&
          r.height <= desk.clientHeight;
      }, kWait);
      await page.waitForFunction(() => document.title.includes('paused'), kWait);
      await Settle(page);
      const replayed = await State(page);
      assert.deepEqual(replayed.scene, made.scene, 'the settings');
      assert.deepEqual([replayed.zoom, replayed.paused], [made.zoom, made.paused], 'the zoom and the pause');
      assert.deepEqual(replayed.windows, made.windows, 'the windows');
      // On a desktop that holds the one the scene was made on, the windows stay where they were.
      if (o.larger) assert.deepEqual(replayed.places, made.places, 'the windows\' places');
      assert.equal(replayed.picture, made.picture, 'the main window\'s picture');
      const screen = await page.evaluate(() => ({ width: document.getElementById('screen').width,
        height: document.getElementById('screen').height, windows: window.zelph.windows.filter((w) => w.visible) }));
      // A window lies whole on the desktop where it can; one taller than it keeps its caption on it.
      for (const w of screen.windows) {
        const fits = w.width <= screen.width && w.height + kCaption <= screen.height;
        assert.ok(w.x >= 0 && w.y - kCaption >= 0 && (!fits || (w.x + w.width <= screen.width && w.y + w.height <= screen.height)),
          `${w.title} at ${w.x},${w.y} ${w.width} x ${w.height} on the ${screen.width} x ${screen.height} desktop`);
      }
      await page.close();
    });
  }
});
