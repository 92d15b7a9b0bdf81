// The desktop's scale in the page: a whole number of device pixels per desktop pixel, so
// that every pixel stays crisp. The page takes the largest scale that still leaves room
// for the classic VGA desktop of 640 x 480 pixels (room for the main window and a dialog
// beside it), but never less than one CSS pixel per desktop pixel, so that a phone's
// dense screen still shows the desktop at a size a finger can use.
mergeInto(LibraryManager.library, {
  $ZelphLayout: {
    classic: { width: 640, height: 480 },
    scale: 1,  // device pixels per desktop pixel, as last chosen
    // The room for the desktop in CSS pixels at n device pixels per desktop pixel: the
    // page's own (beside its bar, which is drawn in desktop pixels too, so it grows with
    // the scale), else the window.
    box: function (n, ratio) {
      ZelphLayout.unit(n, ratio);
      var own = Module['screenBox'] && Module['screenBox']();
      return own || { width: window.innerWidth, height: window.innerHeight };
    },
    // The page's own controls take about one desktop pixel as their unit (page.css's --px):
    // whole CSS pixels, so that the desktop's room stays whole, and never less than one, so
    // that a scale chosen by hand keeps them readable.
    unit: function (n, ratio) {
      document.documentElement.style.setProperty('--px', Math.max(1, Math.floor(n / ratio + 1e-6)) + 'px');
    },
    // The scale at a device-pixel ratio; `chosen` > 0 is taken as it is.
    choose: function (ratio, chosen) {
      if (chosen > 0) return chosen;
      var classic = ZelphLayout.classic, s = Math.max(1, Math.ceil(ratio - 1e-6));
      var fits = function (n) {
        var box = ZelphLayout.box(n, ratio);
        return Math.floor(box.width * ratio / n) >= classic.width && Math.floor(box.height * ratio / n) >= classic.height;
      };
      while (fits(s + 1)) ++s;
      return s;
    },
    // The desktop's size in desktop pixels for the page now; the scale is kept for the canvas.
    fit: function (chosen) {
      var ratio = window.devicePixelRatio || 1;
      var s = ZelphLayout.scale = ZelphLayout.choose(ratio, chosen), box = ZelphLayout.box(s, ratio);
      return { width: Math.max(1, Math.floor(box.width * ratio / s)), height: Math.max(1, Math.floor(box.height * ratio / s)) };
    },
  },
});
