// The page around the desktop: the scale it chooses for each screen, touch as the mouse,
// the bar's buttons, the loading bar, the page offline, and address options it refuses.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { BrowserFrames, Canvas, Frames, Messages, MouseAndTouch, OpenPage, PollByTime, Settle, StartBrowser,
  kEngine, kNative, kPage } from './browser.mjs';

const kCaption = 20;  // the caption bar above a window's surface

const firefox = kEngine === 'firefox';
const sessions = MouseAndTouch();
const On = sessions.on;

function Script(lines) { return '?script=' + encodeURIComponent(lines.join('\n')); }

async function Windows(page) { return page.evaluate(() => window.zelph.windows.filter((w) => w.visible)); }

// The canvas as shown: its size in desktop pixels, device pixels per desktop pixel, and
// its size on the screen in device pixels.
async function Screen(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen'), r = c.getBoundingClientRect();
    const desk = document.getElementById('desk');
    return { width: c.width, height: c.height, scale: r.width * devicePixelRatio / c.width,
             shown: { width: r.width * devicePixelRatio, height: r.height * devicePixelRatio },
             room: { width: desk.clientWidth, height: desk.clientHeight }, ratio: devicePixelRatio };
  });
}

// Whether each desktop pixel covers `scale` device pixels both ways, so that the picture
// stays crisp; the browser lays the canvas out in 64ths of a CSS pixel.
function Crisp(screen, scale) {
  return Math.abs(screen.shown.width - screen.width * scale) < 0.05 && Math.abs(screen.shown.height - screen.height * scale) < 0.05;
}

// The bar as shown: its width, its buttons' type (CSS pixels), and the buttons that are
// not whole in the window or too narrow for their names.
async function Bar(page) {
  return page.evaluate(() => {
    const bar = document.getElementById('bar'), buttons = [...bar.querySelectorAll('button')].filter((b) => !b.hidden);
    const cut = buttons.filter((b) => {
      const r = b.getBoundingClientRect();
      return r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5 || b.scrollWidth > b.clientWidth;
    });
    return { width: bar.getBoundingClientRect().width, font: parseFloat(getComputedStyle(buttons[0]).fontSize),
             cut: cut.map((b) => b.textContent) };
  });
}

// Where the mesh is drawn in the main window's client `m`: the box of its white pixels,
// found in the page from a copy of the canvas.
function MeshIn(m) {
  const shown = document.getElementById('screen');
  const c = new OffscreenCanvas(m.width, m.height - 19);
  const context = c.getContext('2d', { willReadFrequently: true });
  context.drawImage(shown, m.x, m.y + 19, c.width, c.height, 0, 0, c.width, c.height);
  const pixels = context.getImageData(0, 0, c.width, c.height).data;
  let left = Infinity, right = -Infinity;
  for (let i = 0; i < pixels.length; i += 4) {
    if (pixels[i] !== 255 || pixels[i + 1] !== 255 || pixels[i + 2] !== 255) continue;
    const x = (i / 4) % c.width;
    left = Math.min(left, x);
    right = Math.max(right, x);
  }
  return { width: right - left, centre: (left + right) / 2 };
}
const Mesh = (page, main) => page.evaluate(MeshIn, main);

// The mesh once it is as `holds` (source of a function of the mesh) says, or as it is
// when a wait gives up.
async function MeshWhen(page, main, holds) {
  await page.waitForFunction(`(${holds})((${MeshIn})(${JSON.stringify(main)}))`).catch(() => {});
  return Mesh(page, main);
}

async function MainWindow(page) {
  await page.waitForFunction(() => window.zelph.windows.some((w) => w.title.startsWith('ZELPH') && w.visible));
  return page.evaluate(() => window.zelph.windows.find((w) => w.title.startsWith('ZELPH')));
}

// The page's own zoom and scroll, which no gesture may change.
async function PageView(page) {
  return page.evaluate(() => ({ zoom: window.visualViewport ? window.visualViewport.scale : 1,
                                 scrollX: window.scrollX, scrollY: window.scrollY }));
}

describe(`the scale the page chooses, in ${kEngine}`, () => {
  // Viewport in CSS pixels, its device-pixel ratio, the device pixels per desktop pixel,
  // and whether the main window fills the desktop's width.
  const kScreens = [
    { name: '1920 x 1080', width: 1920, height: 1080, ratio: 1, scale: 2 },
    { name: '1366 x 768', width: 1366, height: 768, ratio: 1, scale: 1 },
    // Beside the bar of 2 x 88 pixels, just room for 640 x 480 at 2, and a column or a row short of it.
    { name: '1456 x 960', width: 1456, height: 960, ratio: 1, scale: 2 },
    { name: '1455 x 960', width: 1455, height: 960, ratio: 1, scale: 1 },
    { name: '1456 x 959', width: 1456, height: 959, ratio: 1, scale: 1 },
    { name: '1280 x 800 at ratio 1.5', width: 1280, height: 800, ratio: 1.5, scale: 2 },
    // Laptops at 125 %, 150 % and 175 %: below two, or at a fraction of a whole, CSS pixels a desktop pixel.
    { name: '1536 x 864 at ratio 1.25', width: 1536, height: 864, ratio: 1.25, scale: 2 },
    { name: '1707 x 960 at ratio 1.5', width: 1707, height: 960, ratio: 1.5, scale: 3 },
    { name: '1097 x 617 at ratio 1.75', width: 1097, height: 617, ratio: 1.75, scale: 2 },
    { name: '3840 x 2160', width: 3840, height: 2160, ratio: 1, scale: 4 },
    { name: 'a phone upright, 390 x 844 at ratio 3', width: 390, height: 844, ratio: 3, scale: 3, touch: true, maximised: true },
    { name: 'a phone on its side, 844 x 390 at ratio 3', width: 844, height: 390, ratio: 3, scale: 3, touch: true, maximised: true },
  ];
  for (const s of kScreens) {
    test(`${s.name}: ${s.scale} x ${s.scale} device pixels a desktop pixel, every window whole in view`, async () => {
      const page = await OpenPage(On(s.touch), Script(['menu Display']), { width: s.width, height: s.height, scale: s.ratio });
      await page.waitForFunction(() => window.zelph.windows.filter((w) => w.visible).length >= 2);
      await Settle(page);
      const screen = await Screen(page);
      assert.ok(Math.abs(screen.scale - s.scale) < 1e-6, `${screen.scale} device pixels a desktop pixel`);
      assert.ok(Crisp(screen, s.scale),
        `${screen.width} x ${screen.height} shown on ${screen.shown.width} x ${screen.shown.height} device pixels`);
      assert.ok(s.scale / s.ratio >= 1, 'never smaller than a CSS pixel');
      assert.equal(screen.width, Math.floor(screen.room.width * s.ratio / s.scale), 'the desktop fills the room beside the bar');
      assert.equal(screen.height, Math.floor(screen.room.height * s.ratio / s.scale));
      for (const w of await Windows(page)) {
        assert.ok(w.x >= 0 && w.y - kCaption >= 0 && w.x + w.width <= screen.width && w.y + w.height <= screen.height,
          `${w.title} at ${w.x},${w.y} ${w.width} x ${w.height} lies whole on the ${screen.width} x ${screen.height} desktop`);
      }
      const main = await MainWindow(page);
      if (s.maximised) assert.ok(main.x <= 0 && main.x + main.width >= screen.width, 'the main window spans the width');
      // The bar is drawn in whole CSS pixels a desktop pixel (at least one): its buttons and
      // type grow with the desktop, and every button stays whole in view with its name inside.
      const unit = Math.max(1, Math.floor(s.scale / s.ratio)), bar = await Bar(page);
      assert.ok(Math.abs(bar.font - 12 * unit) < 0.01, `type of ${bar.font} CSS pixels`);
      if (s.width > s.height) assert.ok(Math.abs(bar.width - 88 * unit) < 0.01, `a bar ${bar.width} CSS pixels wide`);
      assert.deepEqual(bar.cut, [], 'buttons cut off or too narrow for their names');
      assert.deepEqual((await PageView(page)).zoom, 1);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('a rotation refits the desktop at the same scale; ?scale=N chooses by hand', async () => {
    const page = await OpenPage(sessions.touch, '', { width: 390, height: 844, scale: 3 });
    const upright = await Screen(page);
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true });
    await page.waitForFunction((w) => document.getElementById('screen').width !== w, {}, upright.width);
    const turned = await Screen(page);
    assert.equal(turned.scale, 3);
    assert.equal(turned.width, turned.room.width);
    assert.equal(turned.height, turned.room.height);
    await page.close();
    for (const chosen of [1, 3]) {
      const byHand = await OpenPage(sessions.mouse, `?scale=${chosen}`, { width: 1920, height: 1080 });
      assert.equal((await Screen(byHand)).scale, chosen);
      assert.deepEqual(byHand.problems, []);
      await byHand.close();
    }
  });
});

describe('touch', () => {
  // A touch screen where the main window fits: one desktop pixel to a CSS pixel.
  const kTouchScreen = { width: 1000, height: 700, scale: 1 };

  async function Running(page) {
    const main = await MainWindow(page);
    await Frames(page, 20);
    return { main, centre: { x: main.x + main.width / 2, y: main.y + 19 + (main.height - 19) / 2 } };
  }

  // Moves two fingers step by step (each finger by its own offset a step) until the mesh
  // satisfies `done` or the steps run out; gives the last mesh seen.
  async function TwoFingers(page, main, from, steps, done) {
    const a = await page.touchscreen.touchStart(from[0].x, from[0].y);
    const b = await page.touchscreen.touchStart(from[1].x, from[1].y);
    let at = from.map((p) => ({ ...p })), mesh = null;
    for (let i = 0; i < steps.count; ++i) {
      at = at.map((p, k) => ({ x: p.x + steps.by[k].x, y: p.y + steps.by[k].y }));
      await a.move(at[0].x, at[0].y);
      await b.move(at[1].x, at[1].y);
      // Firefox may draw no frame while the test's moves are under way: each look at the
      // mesh first lets the program draw what the fingers have done so far.
      if (i % 3 !== 2) continue;
      await Frames(page, 2);
      if (done(mesh = await Mesh(page, main))) break;
    }
    await a.end();
    await b.end();
    return mesh;
  }

  // The mesh zoomed out first (the left button held for six frames), so that it has room
  // to grow and to move before the window's edges cut it off.
  const kSmallMesh = Script(['menu Run', 'mouse down left 200 200', 'frames 6', 'mouse up left 200 200']);

  test('spreading two fingers zooms in, pinching zooms out, and the page itself stays put', async () => {
    const page = await OpenPage(sessions.touch, kSmallMesh, kTouchScreen);
    const { main, centre } = await Running(page);
    const start = await Mesh(page, main);
    const spread = await TwoFingers(page, main, [{ x: centre.x - 15, y: centre.y }, { x: centre.x + 15, y: centre.y }],
      { count: 40, by: [{ x: -3, y: 0 }, { x: 3, y: 0 }] }, (m) => m.width > start.width * 1.3);
    assert.ok(spread.width > start.width * 1.3, `the mesh grew from ${start.width} to ${spread.width} pixels across`);
    const grown = await Mesh(page, main);
    const pinched = await TwoFingers(page, main, [{ x: centre.x - 130, y: centre.y }, { x: centre.x + 130, y: centre.y }],
      { count: 40, by: [{ x: 3, y: 0 }, { x: -3, y: 0 }] }, (m) => m.width < grown.width * 0.75);
    assert.ok(pinched.width < grown.width * 0.75, `the mesh shrank from ${grown.width} to ${pinched.width} pixels across`);
    assert.deepEqual(await PageView(page), { zoom: 1, scrollX: 0, scrollY: 0 });
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // A loaded browser may draw no frame while fingers move (the test's own moves starve
  // Firefox's frames): the pinch still zooms, to where the fingers ended, once the frames
  // come again.
  test('a pinch zooms out even when the page draws no frame while the fingers move', async () => {
    const page = await OpenPage(sessions.touch, kSmallMesh, kTouchScreen);
    const { main, centre } = await Running(page);
    const before = await Mesh(page, main);
    const zoom = await page.evaluate(() => window.zelph.zoom.zoom);
    await page.evaluate(() => {
      // The page paces by animation frames, which the test holds back.
      window.Module.pacedByFrames = true;
      window.heldFrames = [];
      window.pacedByBrowser = window.requestAnimationFrame;
      window.requestAnimationFrame = (f) => window.heldFrames.push(f);
      // Where the page has seen each finger last, once the page's own handlers are done.
      window.fingers = {};
      window.addEventListener('pointermove', (e) => { window.fingers[e.pointerId] = e.clientX; });
    });
    // The program waits for a frame.
    await page.waitForFunction(() => window.heldFrames.length > 0);
    const a = await page.touchscreen.touchStart(centre.x - 60, centre.y);
    const b = await page.touchscreen.touchStart(centre.x + 60, centre.y);
    for (let step = 1; step <= 6; ++step) {
      await a.move(centre.x - 60 + 3 * step, centre.y);
      await b.move(centre.x + 60 - 3 * step, centre.y);
    }
    await page.waitForFunction((left, right) => {
      const at = Object.values(window.fingers).sort((p, q) => p - q);
      return at.length === 2 && Math.abs(at[0] - left) < 1 && Math.abs(at[1] - right) < 1;
    }, {}, centre.x - 42, centre.x + 42);
    await a.end();
    await b.end();
    await page.evaluate(() => {
      window.requestAnimationFrame = window.pacedByBrowser;
      for (const f of window.heldFrames.splice(0)) window.requestAnimationFrame(f);
    });
    const want = Math.round(zoom * 84 / 120);
    await page.waitForFunction((w) => window.zelph.zoom.zoom === w, {}, want);
    await Frames(page, 2);
    const after = await Mesh(page, main);
    assert.ok(after.width < before.width * 0.95, `the mesh went from ${before.width} to ${after.width} pixels across`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('two fingers moving together pan the picture; one finger held on it zooms out', async () => {
    const page = await OpenPage(sessions.touch, kSmallMesh, kTouchScreen);
    const { main, centre } = await Running(page);
    const start = await Mesh(page, main);
    const panned = await TwoFingers(page, main, [{ x: centre.x - 40, y: centre.y }, { x: centre.x + 40, y: centre.y }],
      { count: 30, by: [{ x: 3, y: 0 }, { x: 3, y: 0 }] }, (m) => m.centre > start.centre + 30);
    assert.ok(panned.centre > start.centre + 30, `the mesh moved right from ${start.centre} to ${panned.centre}`);
    assert.ok(Math.abs(panned.width - start.width) < start.width * 0.25, `without zooming: ${start.width} then ${panned.width} pixels across`);
    const before = await Mesh(page, main);
    await page.touchscreen.touchStart(centre.x, centre.y);
    const held = await MeshWhen(page, main, `(m) => m.width <= ${before.width * 0.7}`);
    await page.touchscreen.touchEnd();
    assert.ok(held.width <= before.width * 0.7, `the mesh shrank from ${before.width} to ${held.width} under a held finger`);
    assert.deepEqual(await PageView(page), { zoom: 1, scrollX: 0, scrollY: 0 });
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // The page at a device-pixel ratio and the device pixels a desktop pixel it then takes in
  // a 1000 x 700 window, and the whole CSS pixel nearest the middle of a desktop pixel
  // (touch and the mouse give whole CSS pixels).
  const kRatios = [{ ratio: 1, scale: 1 }, { ratio: 1.25, scale: 2 }, { ratio: 1.5, scale: 2 }, { ratio: 1.75, scale: 2 }];
  const CssOf = ({ ratio, scale }, x) => Math.ceil((x + 0.5) * scale / ratio - 0.5);

  for (const r of kRatios) {
    test(`at ratio ${r.ratio}: a tap is a click on a menu command, and a finger drags a caption by the desktop pixels it moved`, async () => {
      const page = await OpenPage(sessions.touch, '', { ...kTouchScreen, scale: r.ratio });
      const main = await MainWindow(page);
      await page.touchscreen.tap(CssOf(r, main.x + 60), CssOf(r, main.y + 9));  // Display
      await page.waitForFunction(() => window.zelph.windows.some((w) => w.title === 'Display' && w.visible));
      const dialog = await page.evaluate(() => window.zelph.windows.find((w) => w.title === 'Display'));
      const from = { x: dialog.x + 60, y: dialog.y - 10 };
      const finger = await page.touchscreen.touchStart(CssOf(r, from.x), CssOf(r, from.y));
      for (let i = 1; i <= 10; ++i) await finger.move(CssOf(r, from.x - 5 * i), CssOf(r, from.y + 3 * i));
      await finger.end();
      await Settle(page);  // the dialog follows each step: its place once the lift is handled
      const moved = await page.evaluate(() => window.zelph.windows.find((w) => w.title === 'Display'));
      assert.deepEqual([moved.x - dialog.x, moved.y - dialog.y], [-50, 30]);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('a tap and a click land on the desktop pixel under them, to the desktop\'s far corner, at each ratio', async () => {
    for (const r of kRatios) {
      const page = await OpenPage(sessions.touch, '', { ...kTouchScreen, scale: r.ratio });
      await Settle(page);
      const screen = await Screen(page);
      assert.equal(screen.width, Math.floor(screen.room.width * r.ratio / r.scale), `ratio ${r.ratio}: the canvas's width`);
      assert.ok(Crisp(screen, r.scale),
        `ratio ${r.ratio}: ${screen.width} x ${screen.height} shown on ${screen.shown.width} x ${screen.shown.height} device pixels`);
      // The desktop's corners, bare of windows.
      const corners = [[0, 0], [screen.width - 1, 0], [screen.width - 1, screen.height - 1], [0, screen.height - 1]];
      for (const [x, y] of corners) {
        await page.touchscreen.tap(CssOf(r, x), CssOf(r, y));
        await page.mouse.click(CssOf(r, x), CssOf(r, y));
      }
      await Settle(page);
      const journal = await page.evaluate(() => Module.UTF8ToString(Module._zelph_journal()));
      const pressed = [...journal.matchAll(/^(?:and )?desktop mouse down left (\d+) (\d+)$/gm)].map((m) => [Number(m[1]), Number(m[2])]);
      assert.deepEqual(pressed, corners.flatMap((c) => [c, c]), `ratio ${r.ratio}`);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });
});

describe('the bar', () => {
  const kNames = ['Pause', 'Step', 'Zoom out', 'Zoom in', 'Describe', 'Screenshot', 'Record', 'Share', 'Full screen',
    'Help'];

  test('holds the ten buttons by their accessible names, reached by Tab before the desktop', async () => {
    const page = await OpenPage(sessions.mouse);
    // Chromium shows its accessibility tree, as a screen reader gets it; WebDriver BiDi
    // has none, so in Firefox the names are read from the buttons themselves.
    const names = firefox
      ? await page.$$eval('#bar button', (all) => all.map((b) => b.getAttribute('aria-label') || b.textContent.trim()))
      : ((await page.accessibility.snapshot({ root: await page.$('#bar') })).children || [])
        .filter((n) => n.role === 'button').map((n) => n.name);
    assert.deepEqual(names, kNames);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'pause');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'step');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  for (const how of ['click', 'tap']) {
    const Press = (page, id) => (how === 'click' ? page.click(`#${id}`) : page.tap(`#${id}`));
    const where = () => On(how === 'tap');
    const options = { width: 1000, height: 700 };

    test(`by ${how}: Pause holds the animation and shows itself pressed, Step runs one frame, Screenshot downloads the PNG`, async () => {
      const page = await OpenPage(where(), Script(['menu Run']), options);
      const main = await MainWindow(page);
      await Frames(page, 5);
      await Press(page, 'pause');
      await page.waitForFunction(() => window.zelph.paused);
      assert.deepEqual(await page.$eval('#pause', (b) => [b.textContent, b.getAttribute('aria-pressed')]), ['Pause', 'true']);
      await Settle(page);
      const held = await page.evaluate(() => window.zelph.paints);
      await Press(page, 'step');
      await page.waitForFunction((n) => window.zelph.paints > n, {}, held);
      await Settle(page);
      const stepped = await page.evaluate(() => window.zelph.paints);
      await BrowserFrames(page, 20);
      assert.equal(await page.evaluate(() => window.zelph.paints), stepped, 'one frame, then still');
      await Press(page, 'screenshot');
      await page.waitForFunction(() => window.zelph.downloads.length > 0);
      const shot = await page.evaluate(async () => {
        const d = window.zelph.downloads[0], bitmap = await createImageBitmap(d.blob);
        return { name: d.name, width: bitmap.width, height: bitmap.height };
      });
      assert.match(shot.name, /^quorvex-\d{8}-\d{6}\.png$/);
      assert.deepEqual([shot.width, shot.height], [main.width, main.height - 19]);
      await Press(page, 'pause');
      await page.waitForFunction(() => !window.zelph.paused);
      assert.deepEqual(await page.$eval('#pause', (b) => [b.textContent, b.getAttribute('aria-pressed')]), ['Pause', 'false']);
      await Frames(page, 3);
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test(`by ${how}: Help opens the help viewer at the topic about the page`, async () => {
      const page = await OpenPage(where(), '', options);
      await Press(page, 'help');
      await page.waitForFunction(() => window.zelph.windows.some((w) => /Help/.test(w.title) && w.visible));
      await Settle(page);
      const viewer = await page.evaluate(() => window.zelph.windows.find((w) => /Help/.test(w.title)));
      const title = { left: viewer.x, top: viewer.y + 30, right: viewer.x + viewer.width, bottom: viewer.y + 60 };
      const navy = (await Canvas(page)).count(title, 0x000080);
      // The index, for comparison, opened from the menu bar's Help.
      const main = await MainWindow(page);
      await page.mouse.click(main.x + main.width - 20, main.y + 9);
      await Settle(page);
      const indexNavy = (await Canvas(page)).count(title, 0x000080);
      assert.ok(navy > 100 && indexNavy > 100 && navy !== indexNavy, `the page's topic (${navy}) is not the index (${indexNavy})`);
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    test(`by ${how}: Full screen gives the page the whole screen and takes it back`, async () => {
      const page = await OpenPage(where(), '', options);
      // The page's own listener, added first, has run when the test's hears the change.
      await page.evaluate(() => {
        window.fullscreenChanges = 0;
        document.addEventListener('fullscreenchange', () => ++window.fullscreenChanges);
      });
      await Press(page, 'fullscreen');
      await page.waitForFunction(() => window.fullscreenChanges === 1);
      assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'the page is full screen');
      assert.equal(await page.$eval('#fullscreen', (b) => b.getAttribute('aria-pressed')), 'true');
      await Press(page, 'fullscreen');
      await page.waitForFunction(() => window.fullscreenChanges === 2);
      assert.ok(await page.evaluate(() => document.fullscreenElement === null), 'the page is back in its window');
      assert.equal(await page.$eval('#fullscreen', (b) => b.getAttribute('aria-pressed')), 'false');
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('the page\'s help speaks of its bar and downloads in place of files', async () => {
    const page = await OpenPage(sessions.mouse);
    const text = await page.evaluate(() => new TextDecoder().decode(window.Module.FS.readFile('/quorvex/quorvex.hlp')));
    assert.doesNotMatch(text, /^\.topic page-/m, 'no page- topic stays behind');
    const player = text.split(/^(?=\.topic )/m).find((t) => t.startsWith('.topic player '));
    assert.match(player, /downloads a picture of the main window/);
    assert.doesNotMatch(player, /pictures folder|current directory|command line/);
    assert.match(text, /^\.topic page Zelph in a browser/m);
    await page.close();
  });
});

describe('the first seconds', () => {
  test('while the program downloads, a bar shows the bytes received of the total; then the hint shows until Run', async () => {
    // A browser of its own, with nothing cached, whose server holds back the second half
    // of the program until the bar has been seen part full.
    const slow = await StartBrowser(undefined, { hold: 'quorvex.wasm' });
    try {
      const page = PollByTime(await slow.browser.newPage());
      await page.setViewport({ width: 1000, height: 700 });
      await page.goto(slow.address);
      // What the bar says while it is neither empty nor full.
      const midway = await (await page.waitForFunction(() => {
        const p = document.getElementById('progress');
        const shown = p.value > 0 && p.value < p.max && !document.getElementById('loading').hidden;
        return shown && document.getElementById('loading-text').textContent;
      }, { timeout: 30000 })).jsonValue();
      assert.match(midway, /^Loading Zelph: \d+\.\d of \d+\.\d MB$/);
      slow.server.release();
      await page.waitForFunction(() => window.zelph.paints > 0, { timeout: 60000 });
      const loaded = await page.evaluate(() => window.zelph.loaded);
      const size = fs.statSync(path.join(kPage, 'quorvex.wasm')).size;
      assert.ok(loaded.length >= 3, `${loaded.length} steps of progress`);
      assert.deepEqual(loaded.at(-1), [size, size], 'all of the program, of its size');
      assert.ok(loaded.every((step, i) => i === 0 || step[0] >= loaded[i - 1][0]), 'the count only grows');
      assert.equal(await page.$eval('#loading', (e) => e.hidden), true, 'the bar goes with the first picture');
      // The hint near the main window, until Run is chosen.
      assert.equal(await page.$eval('#hint', (e) => e.hidden), false);
      assert.match(await page.$eval('#hint', (e) => e.textContent), /Run.*zoom.*pinch.*two fingers/is);
      const main = await MainWindow(page);
      await page.mouse.click(main.x + 18, main.y + 9);
      await page.waitForFunction(() => document.getElementById('hint').hidden);
      assert.deepEqual(await page.evaluate(() => window.zelph.menuChosen), ['Run']);
      await page.close();
    } finally {
      await slow.close();
    }
  });

  test('the hint can be closed before Run', async () => {
    const page = await OpenPage(sessions.mouse, '', { width: 1000, height: 700 });
    await page.waitForFunction(() => !document.getElementById('hint').hidden);
    await page.click('#hint-close');
    assert.equal(await page.$eval('#hint', (e) => e.hidden), true);
    await page.close();
  });

  test('a program that cannot be downloaded is named, and the page says what to do', async () => {
    // The page served without its .wasm.
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelph-nowasm-'));
    for (const file of fs.readdirSync(kPage))
      if (file !== 'quorvex.wasm') fs.cpSync(path.join(kPage, file), path.join(folder, file), { recursive: true });
    const broken = await StartBrowser(folder);
    try {
      const page = await OpenPage(broken);
      assert.equal(await page.evaluate(() => window.zelph.ended), -1);
      const shown = await Messages(page);
      assert.match(shown.join('\n'), /could not load its program \(quorvex\.wasm\).*404.*reload the page/is);
      await page.close();
    } finally {
      await broken.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('the address', () => {
  // The native program's first line for a bad option.
  function NativeSays(args) {
    try {
      execFileSync(path.join(kNative, 'quorvex'), args, { stdio: 'pipe' });
      return '';
    } catch (e) {
      return e.stderr.toString().split('\n')[0];
    }
  }

  test('an option the page does not have, or a bad value, ends with the command line\'s message, never freezing the tab', async () => {
    // The command line's words for an option it does not know, said of one the page lacks.
    const unknown = (name) => NativeSays(['--frobnicate']).replace('--frobnicate', name);
    const cases = [
      ['?scale=x', NativeSays(['--scale=x'])],
      ['?scale=9', NativeSays(['--scale=9'])],
      ['?headless', unknown('--headless')],
      ['?headless&' + Script(['menu Run']).slice(1), unknown('--headless')],
      ['?help', unknown('--help')],
      ['?frobnicate=1', NativeSays(['--frobnicate=1'])],
    ];
    assert.match(cases[0][1], /^quorvex: bad value .x. for --scale/);
    assert.match(cases[2][1], /^quorvex: unknown option .--headless.$/);
    for (const [query, message] of cases) {
      const page = await OpenPage(sessions.mouse, query);
      await page.waitForFunction(() => window.zelph.ended !== null);
      // The timer is let go, so that it keeps the test file running no longer than its tests.
      const answer = await Promise.race([page.evaluate(() => 'answers'),
        new Promise((r) => setTimeout(() => r('frozen'), 30000).unref())]);
      assert.equal(answer, 'answers', `${query}: the tab answers`);
      assert.equal(await page.evaluate(() => window.zelph.ended), 2, query);
      const shown = await Messages(page);
      assert.equal(shown[0], message, query);
      assert.ok(shown.some((m) => /scale=N/.test(m)), `${query}: the page's own options are listed`);
      await page.close();
    }
  });
});

describe('offline', () => {
  test('after one visit the page runs without the network', async () => {
    const own = await StartBrowser();  // its server is stopped below
    try {
      const page = await OpenPage(own, '', { width: 1000, height: 700 });
      // The worker is active once its build is wholly cached.
      await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === 'activated',
        { polling: 50, timeout: 30000 });
      // Offline: the browser's own emulation where the engine has it, and the server gone.
      if (!firefox) await page.setOfflineMode(true);
      own.server.close();
      own.server.closeAllConnections();
      await page.reload();
      await page.waitForFunction(() => window.zelph && window.zelph.paints > 0, { timeout: 30000 });
      assert.equal(await page.evaluate(() => typeof window.zelphShare), 'object', 'Share and Record are there too');
      const main = await MainWindow(page);
      await page.mouse.click(main.x + 18, main.y + 9);
      await Frames(page, 10);
      assert.deepEqual(await Messages(page), []);
      await page.close();
    } finally {
      await own.close().catch(() => {});
    }
  });
});
