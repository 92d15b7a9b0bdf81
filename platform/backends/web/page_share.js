// The page's Share and Record buttons, and the replay of a shared scene.
//
// Share puts an address holding the journal of the session so far (platform/host/journal,
// the script that replays it frame for frame) into the address bar and copies it: the
// journal compressed (deflate) and in base64url, in the fragment after "#journal=", which
// the browser never sends to a server. Opening such an address replays the scene flat
// out, with its progress shown, and then hands the program to the visitor. A fragment
// that cannot be read is said so, and the program starts as usual.
//
// Record records the main window as --record does (the same encoder) and, stopped,
// offers the GIF as a download.
(function () {
  'use strict';
  var kPrefix = 'journal=';
  var kMaxScript = 1 << 20;  // the script parser's limit (platform/host/script.h)
  var zelph = window.zelph;

  // A message of the page's own that stays until it is closed.
  function say(text) {
    zelph.messages.push(text);
    window.zelphNote(text, { stays: true });
  }

  // A short note by the bar that goes by itself (page_notes.js).
  function note(text) { window.zelphNote(text); }

  function toBase64Url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds characters that base64url has not');
    var binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function compress(text) {
    var stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }

  // The scene's bytes, read no further than one byte past the script's limit.
  function decompress(bytes) {
    var reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    var parts = [], size = 0;
    return (function next() {
      return reader.read().then(function (step) {
        if (step.done || size > kMaxScript) {
          if (!step.done) reader.cancel();
          var all = new Uint8Array(size), at = 0;
          parts.forEach(function (p) { all.set(p, at); at += p.length; });
          return all;
        }
        parts.push(step.value);
        size += step.value.length;
        return next();
      });
    })();
  }

  // The address of the page as it was opened, less its script (the journal holds what the
  // script did), with the scene in its fragment.
  function sharedAddress(code) {
    var query = new URLSearchParams(location.search);
    query.delete('script');
    var search = query.toString();
    return location.origin + location.pathname + (search ? '?' + search : '') + '#' + kPrefix + code;
  }

  function share() {
    if (!zelph.mainAt || zelph.ended !== null) {
      note(zelph.ended !== null ? 'Zelph has ended: there is nothing to share.' : 'Zelph is still loading.');
      return Promise.resolve();
    }
    var text = Module.UTF8ToString(Module._zelph_journal());
    if (text.length > kMaxScript) {
      note('This session is too long to share (its journal is over 1 MiB).');
      return Promise.resolve();
    }
    return compress(text).then(function (bytes) {
      var address = sharedAddress(toBase64Url(bytes));
      history.replaceState(null, '', address);
      zelph.shared = address;
      return navigator.clipboard.writeText(address).then(function () {
        note('Address copied: it replays this scene.');
      }, function () {
        note('The address in the address bar replays this scene; copy it from there.');
      });
    });
  }

  function record(button) {
    if (!zelph.mainAt || zelph.ended !== null) return;
    var on = Module._zelph_record_toggle() !== 0;
    button.textContent = on ? 'Stop' : 'Record';
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
    zelph.recording = on;
  }

  // The replay's progress, until the visitor has the program.
  function showReplay(done, total) {
    var bar = document.getElementById('replay');
    if (!bar) {
      bar = document.createElement('div');
      bar.id = 'replay';
      bar.setAttribute('role', 'status');
      bar.innerHTML = '<span></span> <progress max="100"></progress>';
      document.body.appendChild(bar);
    }
    var percent = total > 0 ? Math.floor(done * 100 / total) : 100;
    bar.querySelector('span').textContent = 'Replaying ' + percent + '%';
    bar.querySelector('progress').value = percent;
    bar.hidden = done >= total;
  }

  window.zelphShare = {
    // Called before the program starts: writes a shared scene from the fragment to the
    // file "shared" and gives the options that replay it (none without one).
    prepare: function (FS) {
      if (!location.hash.startsWith('#' + kPrefix)) return Promise.resolve([]);
      var code = location.hash.slice(1 + kPrefix.length);
      return Promise.resolve().then(function () { return decompress(fromBase64Url(code)); }).then(function (bytes) {
        if (bytes.length > kMaxScript) throw new Error('its scene is larger than 1 MiB');
        FS.writeFile('/shared', bytes);
        // The scene was made on a desktop of its own size, and is replayed on one.
        var first = /^(?:#[^\n]*\n)*desktop screen (\d+) (\d+)\n/.exec(new TextDecoder().decode(bytes.subarray(0, 256)));
        if (first) Module.replayScreen = { width: Number(first[1]), height: Number(first[2]) };
        Module.flatOut = true;
        Module.replaying = true;
        zelph.replay = { done: 0, total: 0, finished: false };
        showReplay(0, 1);
        return ['--script', 'shared'];
      }).catch(function (e) {
        say('This address holds a shared scene that is damaged (' + e.message + '); Zelph starts without it.');
        return [];
      });
    },
    // The program's report of how far the replay has come; at the end the visitor takes over.
    progress: function (done, total) {
      zelph.script = { done: done, total: total };
      if (!Module.replaying) return;
      zelph.replay.done = done;
      zelph.replay.total = total;
      showReplay(done, total);
      if (done < total) return;
      Module.flatOut = false;
      Module.replaying = false;
      Module.replayScreen = null;
      zelph.replay.finished = true;
      if (Module.onReplayed) Module.onReplayed();
    },
  };

  // A recording the address asked for (?record=FILE.gif) runs from the start.
  if (new URLSearchParams(location.search).has('record') && document.getElementById('record'))
    document.getElementById('record').textContent = 'Stop';
  var shareButton = document.getElementById('share');
  if (shareButton) shareButton.addEventListener('click', function () { share(); });
  var recordButton = document.getElementById('record');
  if (recordButton) recordButton.addEventListener('click', function () { record(recordButton); });
})();
