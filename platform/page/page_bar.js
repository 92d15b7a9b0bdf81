// The page's own controls: the bar beside the desktop and the hint near the main window.
// The bar's Pause, Step and Screenshot are the player's keys (Pause, Shift+Pause, F12);
// Zoom in and Zoom out step the zoom as a wheel notch does; Help opens the help viewer at
// the topic about the page. window.zelphBar is what page.js hands the program's news to.
(function () {
  'use strict';
  var kPause = 19, kF12 = 123;
  var $ = function (id) { return document.getElementById(id); };
  var paused = false, hintClosed = false;

  function playerKey(keyCode, shift) { if (window.Module && Module.playerKey) Module.playerKey(keyCode, shift); }

  // Pause keeps its name, and is shown pressed while the animation is held.
  function showPaused(now) {
    paused = now;
    $('pause').setAttribute('aria-pressed', now ? 'true' : 'false');
  }

  $('pause').addEventListener('click', function () { playerKey(kPause, false); });
  $('step').addEventListener('click', function () { playerKey(kPause, true); });
  $('zoom-in').addEventListener('click', function () { if (window.Module && Module.zoomBy) Module.zoomBy(1); });
  $('zoom-out').addEventListener('click', function () { if (window.Module && Module.zoomBy) Module.zoomBy(-1); });
  $('screenshot').addEventListener('click', function () { playerKey(kF12, false); });
  $('help').addEventListener('click', function () { if (window.Module && Module.pageRequest) Module.pageRequest('help'); });

  // Full screen: the whole page, desktop and bar; the button shows whether it is on.
  var full = $('fullscreen');
  if (!document.fullscreenEnabled) full.hidden = true;
  full.addEventListener('click', function () {
    var done = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
    if (done && done.catch) done.catch(function () {});
  });
  document.addEventListener('fullscreenchange', function () {
    full.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
  });

  // The hint sits just below the main window or, where there is no room below it (a
  // phone's maximised window), with the page's notes beside the bar, over no window.
  var hint = $('hint'), desk = $('desk'), deskHeight = 0;  // its height where it last stood on the desktop
  function placeHint(windows) {
    var main = windows[0], canvas = $('screen'), size = window.Module && Module.desktopSize ? Module.desktopSize() : canvas;
    if (hintClosed || !main || !main.visible || !size.width) return;
    var per = canvas.getBoundingClientRect().width / size.width;  // CSS pixels per desktop pixel
    hint.hidden = false;
    if (hint.parentNode === desk) deskHeight = hint.offsetHeight;
    var below = (main.y + main.height + 8) * per, fits = canvas.getBoundingClientRect().height - below >= deskHeight + 4;
    var home = fits ? desk : $('notes');
    if (hint.parentNode !== home) home.appendChild(hint);
    hint.style.left = fits ? Math.max(4, main.x * per) + 'px' : '';
    hint.style.top = fits ? below + 'px' : '';
  }
  function closeHint() {
    hintClosed = true;
    hint.hidden = true;
  }
  // The visitor's close is journalled, so that a shared scene has the hint closed too.
  $('hint-close').addEventListener('click', function () {
    closeHint();
    if (window.Module && Module.pageRequest) Module.pageRequest('hint');
  });

  window.zelphBar = {
    paused: showPaused,
    isPaused: function () { return paused; },
    windows: placeHint,
    menuChosen: function (item) { if (item === 'Run') closeHint(); },
    closeHint: closeHint,
  };
})();
