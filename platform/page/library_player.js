// The page's side of the page's player (platform/page/page.h): the downloads it offers,
// the replay's progress, the player's news for the bar, the bar's keys and requests, and
// the accessibility tree for the page's mirror and the mirror's actions.
// Module.zoomBy(notches) and Module.zoomTo(zoom) set the zoom the player steers the
// program to, for any control of the page (the bar's zoom buttons, a slider); the page
// hears the zoom and that target at Module.onZoom(zoom, target, most).
mergeInto(LibraryManager.library, {
  $ZelphPlayer__deps: ['$ZelphPage'],
  $ZelphPlayer: {
    requests: [],
    zooms: [],         // [kind, value]: the PageZoom of page.h
    // Offers a blob to the visitor as a download named fileName, through a link clicked
    // for them; the blob's address is let go once the browser has taken it.
    offer: function (blob, fileName) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = fileName;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
      if (Module['onDownload']) Module['onDownload'](fileName, blob);
    },
    // The page's bar: the player's keys, and requests beside them.
    start: function () {
      ZelphPage.pendingElsewhere = function () { return ZelphPlayer.requests.length > 0 || ZelphPlayer.zooms.length > 0; };
      Module['playerKey'] = function (keyCode, shift) {
        ZelphPage.push('keydown', 0, 0, 0, keyCode, false, shift ? 1 : 0, 0);
        ZelphPage.push('keyup', 0, 0, 0, keyCode, false, shift ? 1 : 0, 0);
      };
      Module['pageRequest'] = function (request) {
        ZelphPlayer.requests.push(request);
        ZelphPage.rouse();
      };
      // The mirror's actions on the accessibility tree's nodes (page_access.cpp); held
      // back, as the visitor's input is, while a shared scene replays.
      Module['accessAct'] = function (id, action) {
        if (Module['replaying']) return false;
        var top = stackSave();
        var taken = Module['_zelph_access_act'](allocateUTF8OnStack(id), allocateUTF8OnStack(action)) !== 0;
        stackRestore(top);
        if (taken) ZelphPage.rouse();
        return taken;
      };
      Module['zoomBy'] = function (notches) { ZelphPlayer.zoom(1, notches); };
      Module['zoomTo'] = function (zoom) { ZelphPlayer.zoom(2, zoom); };
    },
    // While a shared scene replays, the visitor's zoom waits for its end as their input does.
    zoom: function (kind, value) {
      if (Module['replaying']) return;
      ZelphPlayer.zooms.push([kind, Math.max(-1e6, Math.min(1e6, Math.round(Number(value)) || 0))]);
      ZelphPage.rouse();
    },
  },
  zelph_page_close_hint: function () { if (Module['closeHint']) Module['closeHint'](); },

  zelph_page_player_start__deps: ['$ZelphPlayer'],
  zelph_page_player_start: function () { ZelphPlayer.start(); },

  zelph_page_download_png__deps: ['$ZelphPlayer'],
  zelph_page_download_png: function (rgba, w, h, name) {
    var picture = document.createElement('canvas');
    picture.width = w;
    picture.height = h;
    picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + w * h * 4)), w, h), 0, 0);
    var fileName = UTF8ToString(name);
    picture.toBlob(function (blob) { ZelphPlayer.offer(blob, fileName); }, 'image/png');
  },

  zelph_page_download_file__deps: ['$FS', '$ZelphPlayer'],
  zelph_page_download_file: function (path, name, type) {
    var file = UTF8ToString(path);
    var blob = new Blob([FS.readFile(file)], { type: UTF8ToString(type) });
    FS.unlink(file);
    ZelphPlayer.offer(blob, UTF8ToString(name));
  },

  // After the replay of a shared scene, the desktop takes the page's own size again.
  zelph_page_script_progress__deps: ['$ZelphPlayer'],
  zelph_page_script_progress: function (done, total, waitsLeft, waits) {
    if (window.zelphShare) window.zelphShare.progress(done, total, waitsLeft, waits);
    if (done >= total) ZelphPage.push('resize', 0, 0, 0, 0, false, 0, 0);
  },

  zelph_page_paused: function (paused) { if (Module['onPaused']) Module['onPaused'](!!paused); },

  zelph_page_access_tree: function (json) { if (Module['onAccessTree']) Module['onAccessTree'](UTF8ToString(json)); },

  zelph_page_menu_chosen: function (item) { if (Module['onMenuChosen']) Module['onMenuChosen'](UTF8ToString(item)); },

  zelph_page_zoomed: function (zoom, target, most) { if (Module['onZoom']) Module['onZoom'](zoom, target, most); },

  zelph_page_take_zoom__deps: ['$ZelphPlayer'],
  zelph_page_take_zoom: function (value) {
    var zoom = ZelphPlayer.zooms.shift();
    if (!zoom) return 0;
    HEAP32[value >> 2] = zoom[1];
    return zoom[0];
  },

  // Requests by number: the PageRequest of page.h.
  zelph_page_take_request__deps: ['$ZelphPlayer'],
  zelph_page_take_request: function () {
    var request = ZelphPlayer.requests.shift();
    return { help: 1, hint: 2 }[request] || 0;
  },
});
