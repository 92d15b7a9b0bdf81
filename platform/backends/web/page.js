// Starts Zelph in the page. The address gives the options of the command line:
// ?script=TEXT runs that script (the lines of --script FILE), ?palette=16,2 is
// --palette 16,2, and so on. The program's messages and its end are shown on the page;
// window.zelph tells tests what happened.
(function () {
  'use strict';
  var messages = document.getElementById('messages');
  // Times are milliseconds since the page began to load.
  var zelph = window.zelph = { mainAt: 0, paints: 0, firstPaint: 0, ended: null, endedAt: 0, messages: [],
                               downloads: [], windows: [] };

  function say(text) {
    zelph.messages.push(text);
    messages.textContent += text + '\n';
  }

  // The options and the script file from the address.
  function argumentsFromAddress(FS) {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      if (key === 'script') {
        FS.writeFile('/script', value);
        args.push('--script', 'script');
      } else {
        args.push(value === '' ? '--' + key : '--' + key + '=' + value);
      }
    });
    return args;
  }

  // The help file beside the page goes where the help viewer looks for it.
  function fetchHelp(FS) {
    return fetch('quorvex.hlp').then(function (response) {
      if (!response.ok) return;
      return response.arrayBuffer().then(function (bytes) {
        FS.mkdir('/quorvex');
        FS.writeFile('/quorvex/quorvex.hlp', new Uint8Array(bytes));
      });
    }).catch(function () {});
  }

  window.Module = {
    canvas: document.getElementById('screen'),
    print: say,
    printErr: say,
    onPaint: function () {
      if (zelph.paints++ === 0) zelph.firstPaint = performance.now();
    },
    onWindows: function (all) {
      zelph.windows = Object.keys(all).map(function (id) { return all[id]; });
    },
    onDownload: function (name, blob) { zelph.downloads.push({ name: name, blob: blob }); },
    onExit: function (status) {
      zelph.ended = status;
      zelph.endedAt = performance.now();
      say('Zelph has ended (exit status ' + status + '). Reload the page to start it again.');
    },
    onAbort: function (what) {
      zelph.ended = -1;
      say('Zelph stopped: ' + what);
    },
    onRuntimeInitialized: function () {
      var FS = Module.FS;
      // A shared scene in the address's fragment takes the place of its script.
      var shared = window.zelphShare ? window.zelphShare.prepare(FS) : Promise.resolve([]);
      Promise.all([fetchHelp(FS), shared]).then(function (done) {
        FS.chdir('/');
        zelph.mainAt = performance.now();
        var args = argumentsFromAddress(FS);
        if (done[1].length) args = args.filter(function (a, i) { return a !== '--script' && args[i - 1] !== '--script'; });
        Module.callMain(args.concat(done[1]));
      });
    },
  };
})();
