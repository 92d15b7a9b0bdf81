// The page's side of the web backend (platform/backends/web/canvas.h): the canvas that
// shows the desktop, the input gathered from it, and the browser's own services.
mergeInto(LibraryManager.library, {
  $ZelphPage__deps: ['$ZelphLayout', '$ZelphTouch'],
  $ZelphPage: {
    events: [],
    frames: 0,         // the frames the program has asked the browser to pace
    canvas: null,
    surface: null,     // what the program draws into: the canvas, or the OffscreenCanvas behind it
    context: null,
    kinds: { move: 0, down: 1, up: 2, wheel: 3, keydown: 4, keyup: 5, resize: 6, blur: 7, pinch: 8 },
    // The wheel in notches. A line or a page is a notch; pixels add up to a notch every
    // kNotchPixels, the rest kept for the next turn in the same direction, so that a
    // touchpad's many small turns zoom as far as a mouse's wheel turned the same distance.
    // A turn of kTickPixels or more at once is a mouse's notch (53 pixels in some browsers).
    kNotchPixels: 100,
    kTickPixels: 50,
    wheelLeft: 0,
    notches: function (e) {
      var turn = -e.deltaY, P = ZelphPage;
      if (e.deltaMode !== 0 || Math.abs(turn) >= P.kTickPixels) {
        P.wheelLeft = 0;
        var whole = e.deltaMode !== 0 ? 0 : Math.round(Math.abs(turn) / P.kNotchPixels);
        return Math.sign(turn) * Math.max(1, whole);
      }
      if (turn * P.wheelLeft < 0) P.wheelLeft = 0;
      P.wheelLeft += turn;
      var notches = Math.trunc(P.wheelLeft / P.kNotchPixels);
      P.wheelLeft -= notches * P.kNotchPixels;
      return notches;
    },
    // The canvas's own input listeners, by event type. Elements the page lays over the
    // canvas hand it the real pointer's events on them: Module.canvasInput(event).
    listeners: {},
    listen: function (type, handler, options) {
      ZelphPage.canvas.addEventListener(type, handler, options);
      (ZelphPage.listeners[type] = ZelphPage.listeners[type] || []).push(handler);
    },
    mods: function (e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); },
    // A desktop pixel under the pointer: the canvas is shown at an integer scale.
    point: function (e) {
      var r = ZelphPage.canvas.getBoundingClientRect(), s = ZelphPage.surface;
      return [Math.floor((e.clientX - r.left) * s.width / r.width),
              Math.floor((e.clientY - r.top) * s.height / r.height)];
    },
    push: function (kind, x, y, button, key, repeat, mods, wheel) {
      // While a shared scene replays, the visitor's input waits for the end of it.
      if (Module['replaying']) return;
      ZelphPage.events.push([ZelphPage.kinds[kind], x, y, button, key, repeat ? 1 : 0, mods, wheel]);
      ZelphPage.rouse();
    },
    // Wakes a program asleep until input (zelph_page_idle) for what the page has just
    // given it, after the handler that gave it is done rather than inside it.
    rouse: function () {
      if (!ZelphPage.wake) return;
      ZelphPage.asleep(false);
      setTimeout(ZelphPage.wake, 0);
    },
    // Whether the page holds input for the program outside its events (the player's
    // requests, library_player.js): a program with some waiting is not asleep.
    pendingElsewhere: function () { return false; },
    // Tells the page whether the program sleeps with all it was given handled and shown.
    asleep: function (now) { if (Module['onAsleep']) Module['onAsleep'](now); },
    fitCss: function () {
      var c = ZelphPage.canvas, shown = ZelphPage.surface, ratio = window.devicePixelRatio || 1, s = ZelphLayout.scale;
      c.style.width = (shown.width * s / ratio) + 'px';
      c.style.height = (shown.height * s / ratio) + 'px';
    },
    // Keys that belong to the page: Tab and Shift+Tab move the focus among the page's
    // controls and out of the desktop, Enter and Space work the button that has it, and
    // a key the page's own controls took (they prevented its default) is theirs.
    forPage: function (e) {
      if (e.key === 'Tab' || e.defaultPrevented) return true;
      var button = e.target && e.target.closest && e.target.closest('button');
      return !!button && (e.key === 'Enter' || e.key === ' ');
    },
    // Flat out the program neither waits for frames nor sleeps, and gives the browser a turn
    // about once a frame, in which the page's controls work (its callers depend on
    // zelph_page_yield).
    flatOutTurn: function () {
      if (performance.now() - (ZelphPage.lastTurn || 0) < 16) return;
      ZelphPage.lastTurn = performance.now();
      return _zelph_page_yield();
    },
    // Where the canvas reaches the screen on its own (desynchronized: Chromium; an
    // OffscreenCanvas: Firefox), a timer on the display's rate paces the program, which
    // spares the page a frame of its own in each picture; elsewhere, in a hidden tab (where
    // the browser stops them) and when the page asks (Module.pacedByFrames), animation
    // frames do.
    interval: 1000 / 60,
    deadline: 0,
    onItsOwn: false,
    pace: function (go) {
      if (!ZelphPage.onItsOwn || document.hidden || Module['pacedByFrames']) return requestAnimationFrame(go);
      // The next frame is due an interval after the last one's deadline, on the grid of
      // the display's frames when the program has fallen behind, and an interval at most
      // from now when the page's clock is held.
      var now = performance.now(), step = ZelphPage.interval, due = ZelphPage.deadline + step;
      if (due < now) due = now + step - (now - due) % step;
      ZelphPage.deadline = due = Math.min(due, now + step);
      setTimeout(go, due - now);
    },
    // The display's rate: the mean of the middle half of 20 intervals between animation
    // frames, which leaves out late frames and evens out a clock rounded to the
    // millisecond (Firefox's: 16 and 17 ms between frames of 60 Hz).
    measureRate: function () {
      var stamps = [];
      var look = function (t) {
        stamps.push(t);
        if (stamps.length < 21) return requestAnimationFrame(look);
        var gaps = stamps.slice(1).map(function (s, i) { return s - stamps[i]; }).sort(function (a, b) { return a - b; });
        var middle = gaps.slice(5, 15), mean = middle.reduce(function (a, b) { return a + b; }, 0) / middle.length;
        if (mean >= 1000 / 240 && mean <= 1000 / 24) ZelphPage.interval = mean;
      };
      requestAnimationFrame(look);
    },
    start: function () {
      var c = ZelphPage.canvas = Module['canvas'];
      // A desynchronized canvas reaches the screen without waiting on the page's commit:
      // in Chromium that leaves most of the per-frame copy of the whole canvas out. Where
      // the hint is ignored (Firefox), an OffscreenCanvas behind the element does much the
      // same: its pictures go to the compositor without a paint of the page.
      var options = { alpha: false, desynchronized: true };
      var desynchronized = function (context) {
        return !!(context && context.getContextAttributes && context.getContextAttributes().desynchronized);
      };
      var offscreen = !desynchronized(document.createElement('canvas').getContext('2d', options)) &&
                      !!c.transferControlToOffscreen && typeof OffscreenCanvas !== 'undefined';
      ZelphPage.surface = offscreen ? c.transferControlToOffscreen() : c;
      ZelphPage.context = ZelphPage.surface.getContext('2d', options);
      ZelphPage.onItsOwn = offscreen || desynchronized(ZelphPage.context);
      // The desktop's size for the page's scripts: an OffscreenCanvas gives its size to the
      // element only after the task that set it.
      Module['desktopSize'] = function () { return { width: ZelphPage.surface.width, height: ZelphPage.surface.height }; };
      var mouse = function (kind) {
        return function (e) {
          if (ZelphTouch.active()) return;  // the touch itself was given as the mouse
          var p = ZelphPage.point(e);
          if (kind === 'down') c.focus();
          ZelphPage.push(kind, p[0], p[1], e.button + 1, 0, false, ZelphPage.mods(e), 0);
          e.preventDefault();
        };
      };
      Module['canvasInput'] = function (e) {
        (ZelphPage.listeners[e.type] || []).forEach(function (handler) { handler(e); });
      };
      ZelphPage.listen('mousedown', mouse('down'));
      window.addEventListener('mouseup', mouse('up'));
      window.addEventListener('mousemove', mouse('move'));
      ZelphPage.listen('contextmenu', function (e) { e.preventDefault(); });
      ZelphPage.listen('wheel', function (e) {
        var p = ZelphPage.point(e), notches = ZelphPage.notches(e);
        if (notches) ZelphPage.push('wheel', p[0], p[1], 0, 0, false, ZelphPage.mods(e), notches);
        e.preventDefault();
      }, { passive: false });
      // DOM key codes are the virtual-key codes of the classic platform, which are one byte.
      var key = function (kind) {
        return function (e) {
          if (e.keyCode === 0 || e.keyCode > 255 || ZelphPage.forPage(e)) return;
          ZelphPage.push(kind, 0, 0, 0, e.keyCode, e.repeat, ZelphPage.mods(e), 0);
          e.preventDefault();
        };
      };
      window.addEventListener('keydown', key('keydown'));
      window.addEventListener('keyup', key('keyup'));
      window.addEventListener('blur', function () { ZelphPage.push('blur', 0, 0, 0, 0, false, 0, 0); });
      window.addEventListener('resize', function () {
        ZelphPage.fitCss();
        ZelphPage.push('resize', 0, 0, 0, 0, false, 0, 0);
      });
      ZelphTouch.begin(c);
      c.tabIndex = 0;
      ZelphPage.measureRate();
    },
  },

  zelph_page_set_screen__deps: ['$ZelphPage'],
  zelph_page_set_screen: function (width, height) {
    if (!ZelphPage.canvas) ZelphPage.start();
    var c = ZelphPage.surface;
    if (c.width !== width || c.height !== height) {
      c.width = width;
      c.height = height;
    }
    ZelphPage.fitCss();
  },

  zelph_page_fit_screen__deps: ['$ZelphPage'],
  zelph_page_fit_screen: function (chosen, widthPtr, heightPtr) {
    // A shared scene replays on a desktop of the size it was made on.
    var fit = Module['replayScreen'] || ZelphLayout.fit(chosen);
    HEAP32[widthPtr >> 2] = fit.width;
    HEAP32[heightPtr >> 2] = fit.height;
  },

  zelph_page_paint__deps: ['$ZelphPage'],
  zelph_page_paint: function (rgba, x, y, w, h) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    ZelphPage.context.putImageData(new ImageData(pixels, w, h), x, y);
    if (Module['onPaint']) Module['onPaint'](x, y, w, h);
  },

  zelph_page_take_events__deps: ['$ZelphPage'],
  zelph_page_take_events: function (to, max) {
    var n = Math.min(max, ZelphPage.events.length);
    for (var i = 0; i < n; ++i) HEAP32.set(ZelphPage.events[i], (to >> 2) + i * 8);
    ZelphPage.events.splice(0, n);
    return n;
  },

  // The program resumes inside emscripten's guard, which takes its exit() quietly.
  // A shared scene replays flat out (ZelphPage.flatOutTurn). (When the program comes
  // back from a turn, the call is made again to finish coming back: then any sleep ends it.)
  zelph_page_next_frame__deps: ['$ZelphPage', '$callUserCallback', 'zelph_page_yield'],
  zelph_page_next_frame: function () {
    if (Asyncify.state === Asyncify.State.Normal) ++ZelphPage.frames;
    if (Module['flatOut'] && Asyncify.state === Asyncify.State.Normal) return ZelphPage.flatOutTurn();
    return Asyncify.handleSleep(function (wakeUp) {
      ZelphPage.pace(function () { callUserCallback(wakeUp); });
    });
  },

  // A turn for the browser that comes back at once: a message to the page itself, which
  // unlike a timer is not held back to 4 ms.
  zelph_page_yield__deps: ['$ZelphPage', '$callUserCallback'],
  zelph_page_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var channel = ZelphPage.channel = ZelphPage.channel || new MessageChannel();
      channel.port1.onmessage = function () { callUserCallback(wakeUp); };
      channel.port2.postMessage(0);
    });
  },

  zelph_page_skipping: function () { return Module['skipping'] ? 1 : 0; },

  zelph_page_set_title: function (title) { document.title = UTF8ToString(title); },

  zelph_page_window: function (id, title, x, y, width, height, visible) {
    var all = Module['windows'] = Module['windows'] || {};
    all[id] = { id: id, title: UTF8ToString(title), x: x, y: y, width: width, height: height, visible: !!visible };
    if (Module['onWindows']) Module['onWindows'](all);
  },

  zelph_page_window_closed: function (id) {
    if (Module['windows']) delete Module['windows'][id];
    if (Module['onWindows']) Module['onWindows'](Module['windows'] || {});
  },

});
