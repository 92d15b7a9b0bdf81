// Starts Zelph in the page. The address gives the options of the command line:
// ?script=TEXT runs that script (the lines of --script FILE), ?palette=16,2 is
// --palette 16,2, and so on. While the program downloads a bar shows how far it has
// come; the program's messages and its end are shown on the page; window.zelph tells
// tests what happened.
(function () {
  'use strict';
  // Times are milliseconds since the page began to load.
  var zelph = window.zelph = { mainAt: 0, paints: 0, firstPaint: 0, ended: null, endedAt: 0, messages: [],
                               notes: [], downloads: [], windows: [], loaded: [], paused: false, menuChosen: [],
                               asleep: false, zoom: null };

  // The download's progress, and what is missing when something cannot be had.
  var loading = document.getElementById('loading');
  var loadingText = document.getElementById('loading-text');
  var progress = document.getElementById('progress');
  function megabytes(n) { return (n / 1048576).toFixed(1); }
  function showProgress(received, total) {
    zelph.loaded.push([received, total]);
    if (total > 0 && received <= total) {
      progress.max = total;
      progress.value = received;
      loadingText.textContent = 'Loading Zelph: ' + megabytes(received) + ' of ' + megabytes(total) + ' MB';
    } else {
      progress.removeAttribute('value');
      loadingText.textContent = 'Loading Zelph: ' + megabytes(received) + ' MB';
    }
  }

  // The program's messages make one note, which stays once the program has ended (or could
  // not start); the page's notes may then take the desktop's room (page.css).
  function say(text) {
    zelph.messages.push(text);
    zelphNote(text, { topic: 'program', stays: zelph.ended !== null });
  }
  function end(status, text) {
    zelph.ended = status;
    loading.hidden = true;
    document.body.classList.add('ended');
    say(text);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    end(-1, 'Zelph needs WebAssembly, which this browser does not have or has turned off.');
    return;
  }

  // The .wasm streamed by hand, so that the bar can count its bytes as they come. A
  // compressed answer's length is not the program's: its size comes from the build.
  function fetchProgram(name) {
    var size = fetch('quorvex-size.json').then(function (r) { return r.json(); })
      .then(function (j) { return j.bytes; }, function () { return 0; });
    return Promise.all([fetch(name), size]).then(function (both) {
      var response = both[0];
      if (!response.ok) throw new Error('the server answered ' + response.status + ' ' + response.statusText);
      var total = response.headers.get('Content-Encoding') ? both[1] : Number(response.headers.get('Content-Length')) || both[1];
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), parts = [], received = 0;
      showProgress(0, total);
      return (function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var bytes = new Uint8Array(received), at = 0;
            parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
            return bytes.buffer;
          }
          parts.push(step.value);
          received += step.value.length;
          showProgress(received, total);
          return next();
        });
      })();
    });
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

  // The help file as the page shows it: a topic "page-ID" takes the place of topic ID,
  // so that the page's help speaks of its bar and downloads where the program's speaks
  // of files and keys.
  function helpForPage(text) {
    var parts = text.split(/^(?=\.topic )/m), byId = {};
    parts.forEach(function (part, i) {
      var m = /^\.topic (\S+)/.exec(part);
      if (m) byId[m[1]] = i;
    });
    return parts.map(function (part) {
      var m = /^\.topic (\S+)/.exec(part);
      if (!m) return part;
      if (/^page-/.test(m[1]) && byId[m[1].slice(5)] !== undefined) return '';
      var twin = byId['page-' + m[1]];
      if (twin === undefined) return part;
      return parts[twin].replace(/^\.topic page-/, '.topic ');
    }).join('');
  }

  // The help file beside the page goes where the help viewer looks for it.
  function fetchHelp(FS) {
    return fetch('quorvex.hlp').then(function (response) {
      if (!response.ok) return;
      return response.text().then(function (text) {
        FS.mkdir('/quorvex');
        FS.writeFile('/quorvex/quorvex.hlp', helpForPage(text));
      });
    }).catch(function () {});
  }

  var bar = window.zelphBar, access = window.zelphAccess;
  var desk = document.getElementById('desk');
  window.Module = {
    canvas: document.getElementById('screen'),
    print: say,
    printErr: say,
    screenBox: function () { return { width: desk.clientWidth, height: desk.clientHeight }; },
    instantiateWasm: function (imports, receive) {
      fetchProgram('quorvex.wasm').then(function (bytes) {
        loadingText.textContent = 'Starting Zelph\u2026';
        return WebAssembly.instantiate(bytes, imports);
      }).then(function (result) {
        receive(result.instance, result.module);
      }, function (error) {
        end(-1, 'Zelph could not load its program (quorvex.wasm): ' + error.message +
             '. Check the connection and reload the page.');
      });
      return {};
    },
    onPaint: function () {
      if (zelph.paints++ === 0) {
        zelph.firstPaint = performance.now();
        loading.hidden = true;
      }
    },
    onWindows: function (all) {
      zelph.windows = Object.keys(all).map(function (id) { return all[id]; });
      bar.windows(zelph.windows);
    },
    onAsleep: function (asleep) { zelph.asleep = asleep; },
    onPaused: function (paused) {
      zelph.paused = paused;
      bar.paused(paused);
      access.paused(paused);
    },
    onMenuChosen: function (item) {
      zelph.menuChosen.push(item);
      bar.menuChosen(item);
      access.menuChosen(item);
    },
    closeHint: function () { bar.closeHint(); },
    onAccessTree: function (json) { access.tree(json); },
    onZoom: function (zoom, target, most) {
      zelph.zoom = { zoom: zoom, target: target, most: most };
      access.zoom(zoom, target, most);
    },
    onDownload: function (name, blob) { zelph.downloads.push({ name: name, blob: blob }); },
    onExit: function (status) {
      zelph.endedAt = performance.now();
      end(status, 'Zelph has ended (exit status ' + status + '). Reload the page to start it again.');
    },
    onAbort: function (what) { end(-1, 'Zelph stopped: ' + what); },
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

  var program = document.createElement('script');
  program.src = 'quorvex.js';
  program.onerror = function () {
    end(-1, 'Zelph could not load its program (quorvex.js). Check the connection and reload the page.');
  };
  document.body.appendChild(program);

  // After the first visit the page and the program come from the browser's cache when
  // there is no network.
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('sw.js').catch(function () {});
})();
