// The page's Share and Record buttons, and the replay of a shared scene.
//
// Share puts an address holding the journal of the session so far (platform/player/journal,
// the script that replays it frame for frame) into the address bar and copies it: the
// journal compressed (deflate) and in base64url, in the fragment after "#journal=", which
// the browser never sends to a server. Where that address would be too long for a chat
// or a mail, it holds the scene instead (page_scene.cpp: the session's settings, set as a
// person sets them, and the animation started afresh), and Share's note says which it
// copied. Opening such an address replays it flat out, with its progress shown, and then
// hands the program to the visitor. The scene is a stranger's: it saves nothing, and the
// visitor can skip it or leave it at any time. A fragment that cannot be read is said
// so, and the program starts as usual.
//
// Record records the main window as --record does (the same encoder) and, stopped,
// offers the GIF as a download.
(function () {
  'use strict';
  var kPrefix = 'journal=';
  var kMaxScript = 16 << 20;  // the script parser's limit (platform/player/script.h)
  // The longest address Share copies: chat tools and mail keep one of 2000 characters whole.
  var kMaxAddress = 2000;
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

  function addressOf(text) {
    return compress(text).then(function (bytes) { return sharedAddress(toBase64Url(bytes)); });
  }

  // The address of the session's replay when it is short enough (and the journal whole),
  // else of its scene.
  function chooseAddress() {
    var whole = !Module._zelph_journal_full();
    var replay = whole ? addressOf(Module.UTF8ToString(Module._zelph_journal())) : Promise.resolve('');
    return replay.then(function (address) {
      if (whole && address.length <= kMaxAddress) return { address: address, kind: 'replay' };
      return addressOf(Module.UTF8ToString(Module._zelph_scene())).then(function (scene) {
        return { address: scene, kind: 'scene' };
      });
    });
  }

  // What Share's note says of the address it copied, and where the clipboard refused it.
  var kSaid = {
    replay: ['Address copied: it replays this session.',
             'The address in the address bar replays this session; copy it from there.'],
    scene: ['Address copied: it opens this scene as it stands, started afresh (the session is too long ' +
            'to replay from an address).',
            'The address in the address bar opens this scene as it stands, started afresh (the session ' +
            'is too long to replay from an address); copy it from there.'],
  };

  function share() {
    if (!zelph.mainAt || zelph.ended !== null) {
      note(zelph.ended !== null ? 'Zelph has ended: there is nothing to share.' : 'Zelph is still loading.');
      return Promise.resolve();
    }
    return chooseAddress().then(function (chosen) {
      history.replaceState(null, '', chosen.address);
      zelph.shared = chosen.address;
      zelph.sharedKind = chosen.kind;
      return navigator.clipboard.writeText(chosen.address).then(function () {
        note(kSaid[chosen.kind][0]);
      }, function () {
        note(kSaid[chosen.kind][1]);
      });
    });
  }

  function record(button) {
    if (!zelph.mainAt || zelph.ended !== null) return;
    var on = Module._zelph_record_toggle() !== 0;
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
    zelph.recording = on;
  }

  // The replay of a shared scene runs flat out with the visitor's input held, its progress
  // shown, and once it takes more than a few seconds an estimate of the time left (from
  // the frames its lines wait for and the rate they have gone at). Skip runs the rest
  // without showing it; Cancel or Escape ends it where it is. Either way, or at its end,
  // the visitor has the program.
  var kPatience = 5;     // seconds left that go without an estimate
  var kShowEvery = 100;  // milliseconds between two updates of the bar

  function replayBar() {
    var bar = document.getElementById('replay');
    if (bar) return bar;
    bar = document.createElement('div');
    bar.id = 'replay';
    bar.innerHTML = '<span role="status"></span> <progress max="100"></progress> ' +
      '<button id="replay-skip" type="button" hidden>Skip</button> ' +
      '<button id="replay-cancel" type="button" hidden>Cancel</button>';
    document.body.appendChild(bar);
    bar.querySelector('#replay-skip').addEventListener('click', skip);
    bar.querySelector('#replay-cancel').addEventListener('click', cancel);
    return bar;
  }

  // "40 seconds", "3 minutes", "30 days": in the largest unit it holds one and a half times.
  function duration(seconds) {
    var units = [[86400, 'day'], [3600, 'hour'], [60, 'minute'], [1, 'second']], i = 0;
    while (i < units.length - 1 && seconds < 1.5 * units[i][0]) ++i;
    var n = Math.round(seconds / units[i][0]);
    return n + ' ' + units[i][1] + (n === 1 ? '' : 's');
  }

  function showReplay() {
    var replay = zelph.replay, bar = replayBar();
    var all = replay.total + replay.waits, done = replay.done + replay.waits - replay.waitsLeft;
    var percent = all > 0 ? Math.floor(done * 100 / all) : 0;
    var text = (Module.skipping ? 'Skipping to the end: ' : 'Replaying ') + percent + '%';
    if (replay.seconds > kPatience) text += ', about ' + duration(replay.seconds) + ' left';
    bar.querySelector('span').textContent = text;
    bar.querySelector('progress').value = percent;
    // Skip and Cancel once the program runs the scene.
    bar.querySelector('#replay-skip').hidden = !replay.running || Module.skipping;
    bar.querySelector('#replay-cancel').hidden = !replay.running;
    bar.hidden = !Module.replaying;
  }

  // The time left at the rate the waits have gone since the replay (or its skip) began.
  function estimate(now) {
    var replay = zelph.replay;
    if (!replay.since) replay.since = { at: now, waitsLeft: replay.waitsLeft };
    var gone = replay.since.waitsLeft - replay.waitsLeft, spent = (now - replay.since.at) / 1000;
    if (spent >= 0.5 && gone > 0) replay.seconds = replay.waitsLeft * spent / gone;
  }

  // The program is the visitor's from now on: their input goes to it, at its own pace and
  // on a desktop of the page's size (the program's news of its script's end resizes it).
  function handOver(how) {
    Module.flatOut = false;
    Module.replaying = false;
    Module.skipping = false;
    Module.replayScreen = null;
    zelph.replay[how] = true;
    showReplay();
  }

  function skip() {
    if (!Module.replaying || !zelph.replay.running) return;
    Module.skipping = true;
    zelph.replay.skipped = true;
    zelph.replay.since = null;
    showReplay();
  }

  function cancel() {
    if (!Module.replaying || !zelph.replay.running) return;
    if (zelph.ended === null) Module._zelph_script_end();
    handOver('cancelled');
  }

  // Escape leaves the replay, and its key up stays with the page too.
  var escapeTaken = false;
  window.addEventListener('keydown', function (e) {
    if (e.key !== 'Escape' || !Module.replaying) return;
    escapeTaken = true;
    cancel();
    e.preventDefault();
    e.stopImmediatePropagation();
  }, true);
  window.addEventListener('keyup', function (e) {
    if (e.key !== 'Escape' || !escapeTaken) return;
    escapeTaken = false;
    e.preventDefault();
    e.stopImmediatePropagation();
  }, true);

  window.zelphShare = {
    // Called before the program starts: writes a shared scene from the fragment to the
    // file "shared" and gives the options that replay it (none without one).
    prepare: function (FS) {
      if (!location.hash.startsWith('#' + kPrefix)) return Promise.resolve([]);
      var code = location.hash.slice(1 + kPrefix.length);
      return Promise.resolve().then(function () { return decompress(fromBase64Url(code)); }).then(function (bytes) {
        if (bytes.length > kMaxScript) throw new Error('its scene is larger than ' + (kMaxScript >> 20) + ' MiB');
        FS.writeFile('/shared', bytes);
        // The scene was made on a desktop of its own size, and is replayed on one.
        var first = /^(?:#[^\n]*\n)*desktop screen (\d+) (\d+)\n/.exec(new TextDecoder().decode(bytes.subarray(0, 256)));
        if (first) Module.replayScreen = { width: Number(first[1]), height: Number(first[2]) };
        Module.flatOut = true;
        Module.replaying = true;
        zelph.replay = { running: false, done: 0, total: 0, waitsLeft: 0, waits: 0, seconds: 0, since: null, shownAt: 0,
                         finished: false, skipped: false, cancelled: false };
        showReplay();
        return ['--script', 'shared'];
      }).catch(function (e) {
        say('This address holds a shared scene that is damaged (' + e.message + '); Zelph starts without it.');
        return [];
      });
    },
    // The program's report of how far its script has come, after each of its polls while
    // lines are left; at the end of a shared scene the visitor takes over.
    progress: function (done, total, waitsLeft, waits) {
      var script = zelph.script = zelph.script || {};
      script.done = done;
      script.total = total;
      if (!Module.replaying) return;
      var replay = zelph.replay, now = performance.now();
      replay.running = true;
      replay.done = done;
      replay.total = total;
      replay.waitsLeft = waitsLeft;
      replay.waits = waits;
      if (done >= total) return handOver('finished');
      if (now - replay.shownAt < kShowEvery) return;
      replay.shownAt = now;
      estimate(now);
      showReplay();
    },
  };

  // A recording the address asked for (?record=FILE.gif) runs from the start.
  if (new URLSearchParams(location.search).has('record') && document.getElementById('record'))
    document.getElementById('record').setAttribute('aria-pressed', 'true');
  var shareButton = document.getElementById('share');
  if (shareButton) shareButton.addEventListener('click', function () { share(); });
  var recordButton = document.getElementById('record');
  if (recordButton) recordButton.addEventListener('click', function () { record(recordButton); });
})();
