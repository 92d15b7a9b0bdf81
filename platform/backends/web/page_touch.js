// Touch does what the mouse does, through the same page events as the mouse:
//   - one finger is the left button: a tap clicks, a drag drags, a finger held still on
//     the picture holds the button (which zooms out there);
//   - two fingers spreading or pinching are a pinch: the page tells their distance as a
//     share of their distance when the second landed, at their midpoint, and whoever
//     takes the pinch (the player, over the picture) scales by that share;
//   - two fingers moving together drag with the middle button (pan), at their midpoint.
// A single finger waits a moment before it presses, so that a second finger arriving
// soon after makes the gesture a two-finger one without a click first.
mergeInto(LibraryManager.library, {
  $ZelphTouch__deps: ['$ZelphPage'],
  $ZelphTouch: {
    kHoldMs: 150,      // a still finger presses the left button after this long
    kSlop: 8,          // CSS pixels a finger may wander before it counts as moving
    kDecide: 12,       // CSS pixels of spread or travel that tell zoom from pan
    kMostShare: 100000,  // the largest share a pinch tells, in thousandths (a hundred times)
    fingers: [],       // { id, x, y } in client coordinates, in the order they came
    mode: 'none',      // none, waiting, left, two, zoom, pan, done
    held: 0,           // the button held for the program (1 left, 2 middle)
    start: null,
    share: 0,          // the share of the first distance the pinch told last
    timer: 0,
    active: function () { return ZelphTouch.fingers.length > 0; },
    finger: function (id) {
      for (var i = 0; i < ZelphTouch.fingers.length; ++i) if (ZelphTouch.fingers[i].id === id) return ZelphTouch.fingers[i];
      return null;
    },
    mid: function () {
      var a = ZelphTouch.fingers[0], b = ZelphTouch.fingers[1];
      return { clientX: (a.x + b.x) / 2, clientY: (a.y + b.y) / 2, dist: Math.hypot(a.x - b.x, a.y - b.y) };
    },
    send: function (kind, at, button) {
      var p = ZelphPage.point(at);
      ZelphPage.push(kind, p[0], p[1], button, 0, false, 0, 0);
    },
    press: function (button, at) {
      if (ZelphTouch.held === button) return;
      ZelphTouch.release(at);
      ZelphTouch.send('move', at, 0);
      ZelphTouch.send('down', at, button);
      ZelphTouch.held = button;
    },
    release: function (at) {
      if (ZelphTouch.held) ZelphTouch.send('up', at, ZelphTouch.held);
      ZelphTouch.held = 0;
    },
    later: function (ms, what) {
      clearTimeout(ZelphTouch.timer);
      ZelphTouch.timer = ms ? setTimeout(what, ms) : 0;
    },
    // The waiting finger becomes the left button held where it first touched.
    pressLeft: function () {
      ZelphTouch.later(0);
      if (ZelphTouch.mode !== 'waiting') return;
      ZelphTouch.mode = 'left';
      ZelphTouch.press(1, { clientX: ZelphTouch.start.x, clientY: ZelphTouch.start.y });
    },
    down: function (e) {
      var T = ZelphTouch, at = { id: e.pointerId, x: e.clientX, y: e.clientY };
      if (T.fingers.length >= 2 || T.mode === 'done') return;
      T.fingers.push(at);
      if (T.fingers.length === 1) {
        T.mode = 'waiting';
        T.start = { x: at.x, y: at.y };
        T.later(T.kHoldMs, T.pressLeft);
        return;
      }
      T.later(0);
      if (T.mode === 'left') T.release({ clientX: T.fingers[0].x, clientY: T.fingers[0].y });
      T.mode = 'two';
      T.start = T.mid();
      T.pinch(T.start, 0);
    },
    // The pinch at the fingers' midpoint: 0 as the second finger lands, then their distance
    // in thousandths of their distance then.
    pinch: function (at, share) {
      ZelphTouch.share = share;
      var p = ZelphPage.point(at);
      ZelphPage.push('pinch', p[0], p[1], 0, 0, false, 0, share);
    },
    move: function (e) {
      var T = ZelphTouch, f = T.finger(e.pointerId);
      if (!f) return;
      f.x = e.clientX;
      f.y = e.clientY;
      if (T.mode === 'waiting' && Math.hypot(f.x - T.start.x, f.y - T.start.y) > T.kSlop) T.pressLeft();
      if (T.mode === 'left') return T.send('move', { clientX: f.x, clientY: f.y }, 0);
      if (T.fingers.length < 2) return;
      var m = T.mid();
      if (T.mode === 'two') {
        var spread = Math.abs(m.dist - T.start.dist), travel = Math.hypot(m.clientX - T.start.clientX, m.clientY - T.start.clientY);
        if (Math.max(spread, travel) < T.kDecide) return;
        if (spread > travel) {
          T.mode = 'zoom';
        } else {
          T.mode = 'pan';
          T.press(2, T.start);
        }
      }
      if (T.mode === 'pan') return T.send('move', m, 0);
      var share = Math.min(T.kMostShare, Math.max(1, Math.round(1000 * m.dist / Math.max(1, T.start.dist))));
      if (T.mode === 'zoom' && share !== T.share) T.pinch(m, share);
    },
    up: function (e) {
      var T = ZelphTouch, f = T.finger(e.pointerId);
      if (!f) return;
      var at = { clientX: f.x, clientY: f.y };
      if (T.mode === 'waiting') T.pressLeft();
      if (T.mode === 'left') T.release(at);
      if (T.mode === 'two' || T.mode === 'zoom' || T.mode === 'pan') {
        T.later(0);
        T.release(T.mid());
        T.mode = 'done';
      }
      T.fingers.splice(T.fingers.indexOf(f), 1);
      if (T.fingers.length === 0) T.mode = 'none';
    },
    // Touch pointers on the canvas; the page itself never pans or zooms under them. A
    // touch's events go to where it began, so a touch that began elsewhere (on the bar, the
    // notes) is the browser's to pan or zoom the page with.
    begin: function (canvas) {
      var touch = function (handler) {
        return function (e) {
          if (e.pointerType !== 'touch') return;
          e.preventDefault();
          handler(e);
        };
      };
      ZelphPage.listen('pointerdown', touch(function (e) {
        if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
        ZelphTouch.down(e);
      }));
      ZelphPage.listen('pointermove', touch(ZelphTouch.move));
      ZelphPage.listen('pointerup', touch(ZelphTouch.up));
      ZelphPage.listen('pointercancel', touch(ZelphTouch.up));
      var still = function (e) { if (e.cancelable) e.preventDefault(); };
      ['touchstart', 'touchmove', 'gesturestart'].forEach(function (type) {
        ZelphPage.listen(type, still, { passive: false });
      });
    },
  },
});
