// The page's notes: the program's messages, Share's and Record's news, a load that failed.
// They stand in a place of their own beside the bar (#notes: below the buttons in
// landscape, above them upright), which the layout keeps off the desktop and the buttons.
// A note goes by itself after zelphNote.duration milliseconds unless it stays (an error to
// be read); each has a close button, and one under the pointer or holding the focus waits
// until they leave it.
//
// zelphNote(text, { stays, topic }) shows text. Notes of one topic are one note: a text of
// a topic already shown is added to it as a line and starts its time again (the program's
// messages, one line at a time, make one note). A text already shown starts that note's
// time again instead of showing twice. Every text shown is kept in window.zelph.notes.
(function () {
  'use strict';
  var place = document.getElementById('notes');
  var shown = [];  // { element, text, topic, stays, timer }

  // A note closed from the keyboard hands the focus on, to the next note or to the bar.
  function close(note) {
    var focused = note.element.contains(document.activeElement);
    clearTimeout(note.timer);
    note.element.remove();
    shown.splice(shown.indexOf(note), 1);
    if (focused) (place.querySelector('button') || document.querySelector('#bar > button:last-child')).focus();
  }

  function wait(note) {
    clearTimeout(note.timer);
    if (!note.stays) note.timer = setTimeout(function () { close(note); }, zelphNote.duration);
  }

  function hold(note) { clearTimeout(note.timer); }

  function make(topic) {
    var element = document.createElement('div');
    element.className = 'note';
    element.innerHTML = '<button type="button" aria-label="Close the note">&#x2715;</button><span class="note-text"></span>';
    if (topic) element.dataset.topic = topic;
    var note = { element: element, text: '', topic: topic, stays: false, timer: 0 };
    element.querySelector('button').addEventListener('click', function () { close(note); });
    element.addEventListener('pointerenter', function () { hold(note); });
    element.addEventListener('pointerleave', function () { if (!element.contains(document.activeElement)) wait(note); });
    element.addEventListener('focusin', function () { hold(note); });
    element.addEventListener('focusout', function (e) { if (!element.contains(e.relatedTarget)) wait(note); });
    shown.push(note);
    return note;
  }

  function zelphNote(text, options) {
    var topic = options && options.topic;
    window.zelph.notes.push(text);
    var note = shown.filter(function (n) { return n.text === text || (topic && n.topic === topic); })[0] || make(topic);
    if (note.text !== text) note.text = note.text ? note.text + '\n' + text : text;
    note.stays = note.stays || !!(options && options.stays);
    note.element.querySelector('.note-text').textContent = note.text;
    var held = note.element.contains(document.activeElement) || note.element.matches(':hover');
    if (!held && place.firstChild !== note.element) place.prepend(note.element);  // the newest first
    place.scrollTop = 0;
    if (held) hold(note);
    else wait(note);
  }
  zelphNote.duration = 6000;
  window.zelphNote = zelphNote;
})();
