// The desktop for assistive technology: a mirror in the DOM of the layer's accessibility
// tree (platform/access, handed over by page_access.cpp), with the roles and properties
// of the WAI-ARIA patterns. Its elements lie over their controls, transparent and under the
// pointer (so that a screen reader exploring by touch finds them), handing the real
// pointer's events to the canvas, with a visible focus outline; they are kept by the
// tree's ids and changed in place, so a focused one stays.
// Focus goes both ways: the layer's focus moves the DOM focus while the desktop holds the
// page's, and the DOM focus (Tab, a screen reader) moves the layer's. Keys on an element
// either become its actions or go on to the program; a click on one that the real pointer
// did not press (assistive technology activating it) is its action, and nothing else. A polite status and an alert say what
// changed; the bar's Describe says the picture in words. window.zelphAccess is what
// page.js hands the tree and the player's news to.
(function () {
  'use strict';
  var $ = function (id) { return document.getElementById(id); };
  var mirror = $('mirror'), canvas = $('screen'), statusRegion = $('status'), alertRegion = $('alert');

  // How each role is shown: the element, its ARIA role, whether its name is its text and
  // whether it flows in its paragraph's text (a plain run) rather than lying over its place.
  var kRoles = {
    region: { tag: 'div', role: 'region', window: true },
    dialog: { tag: 'div', role: 'dialog', window: true },
    alertdialog: { tag: 'div', role: 'alertdialog', window: true },
    img: { tag: 'div', role: 'img' },
    menubar: { tag: 'div', role: 'menubar' },
    menu: { tag: 'div', role: 'menu' },
    menuitem: { tag: 'div', role: 'menuitem' },
    menuitemradio: { tag: 'div', role: 'menuitemradio' },
    button: { tag: 'button' },
    checkbox: { tag: 'div', role: 'checkbox' },
    radiogroup: { tag: 'div', role: 'radiogroup' },
    radio: { tag: 'div', role: 'radio' },
    slider: { tag: 'div', role: 'slider' },
    spinbutton: { tag: 'div', role: 'spinbutton' },
    label: { tag: 'div', text: true },
    article: { tag: 'article' },
    heading: { tag: 'h2', text: true },
    paragraph: { tag: 'p' },
    list: { tag: 'ul' },
    listitem: { tag: 'li' },
    text: { tag: 'span', text: true, inline: true },
    link: { tag: 'span', role: 'link', text: true },
  };
  // What a click on an element of the role does.
  var kActivate = { button: 'press', menuitem: 'press', menuitemradio: 'press', checkbox: 'toggle', radio: 'select',
                    link: 'follow' };
  // The keys of a slider or a spin button, raising the value up and to the right.
  var kValueKeys = { ArrowUp: 'increment', ArrowRight: 'increment', ArrowDown: 'decrement', ArrowLeft: 'decrement',
                     PageUp: 'pageincrement', PageDown: 'pagedecrement' };

  var entries = {};      // by node id: { id, node, kind, el (the role's element), outer, box, rect, opener }
  var tree = null;       // the tree last mirrored
  var layerFocus = '';   // the node the layer's focus was last seen on
  var adopt = false;     // the DOM focus moved the layer's: take where it lands as seen, not as a move
  var taken = {};        // key codes whose key down the mirror took: their key up is the page's too
  var defaultsIn = '';   // a window whose Defaults was pressed: what it restored is said once done
  var lastBarButton = null;
  var zoom = null;       // the program's zoom as the page last heard it: { zoom, target, most }

  function has(node, state) { return node.states.indexOf(state) >= 0; }
  function takes(node, action) { return node.actions.indexOf(action) >= 0; }
  function act(id, action) { return !!(window.Module && Module.accessAct && Module.accessAct(id, action)); }
  function windowOf(id) { return id.split('/')[0]; }

  function attr(el, name, value) {
    if (value === null || value === undefined) {
      if (el.hasAttribute(name)) el.removeAttribute(name);
    } else if (el.getAttribute(name) !== String(value)) {
      el.setAttribute(name, String(value));
    }
  }

  // ---- What is said ----------------------------------------------------------------
  var said = [];
  function say(text, urgent) {
    var region = urgent ? alertRegion : statusRegion, line = document.createElement('div');
    line.textContent = text;
    region.textContent = '';
    region.appendChild(line);
    said.push(text);
  }

  // ---- The tree as the DOM holds it ------------------------------------------------
  // The tree's nodes with what the DOM adds: a list around each run of list items, and
  // a raising and a lowering button over the arrows of each slider and spin button, for
  // those who activate rather than press keys, and the zoom slider on the main window's
  // picture. `box` is the node whose element holds it.
  function shape(nodes, state) {
    var out = [], byId = {}, lastRole = {}, listOf = {};
    nodes.forEach(function (n) {
      var holder = byId[n.parent];
      byId[n.id] = n;
      n.box = n.parent;
      n.parentRole = holder ? holder.role : '';
      if (n.role === 'listitem') {
        if (lastRole[n.parent] !== 'listitem') {
          var list = { id: n.id + '/list', parent: n.parent, box: n.parent, role: 'list', name: '', states: [], actions: [],
                       rect: holder ? holder.rect : n.rect };
          listOf[n.parent] = list.id;
          out.push(list);
        }
        n.box = listOf[n.parent];
      }
      lastRole[n.parent] = n.role;
      out.push(n);
      var zoomer = n.role === 'img' && /\/picture$/.test(n.id) && zoom ? zoomSlider(n, state) : null;
      if (zoomer) out.push(zoomer);
      if (n.role === 'slider' || n.role === 'spinbutton') out.push.apply(out, arrowsOf(n));
      if (zoomer) out.push.apply(out, arrowsOf(zoomer));
    });
    return out;
  }

  // ---- The zoom ----------------------------------------------------------------------
  // The picture's zoom as a slider lying on it, for the keys and for screen readers. Its
  // value is where the player steers the zoom (the zoom itself once there), so that a key
  // says at once what it asked; its keys and arrows ask through Module.zoomTo, from the
  // last value asked, so that keys quicker than the program's frames add up.
  function zoomSlider(picture, state) {
    var off = has(picture, 'disabled') || !state.running;
    return zoomValues({ id: picture.id + '/zoom', parent: picture.parent, box: picture.box, parentRole: picture.parentRole,
                        role: 'slider', name: 'Zoom', states: off ? ['disabled'] : [], actions: [], rect: picture.rect,
                        zoom: true });
  }
  function zoomValues(n) {
    n.value = zoom.target;
    n.min = 1;
    n.max = zoom.most;
    n.valueText = zoom.target + ' of ' + zoom.most;  // the name beside it says "Zoom"
    return n;
  }
  var kZoomKeys = { Home: 'least', End: 'most' };
  Object.keys(kValueKeys).forEach(function (k) { kZoomKeys[k] = kValueKeys[k]; });
  function zoomAct(action) {
    var page = Math.max(1, Math.round(zoom.most / 10)), at = zoom.target;
    var to = { increment: at + 1, decrement: at - 1, pageincrement: at + page, pagedecrement: at - page, least: 1,
               most: zoom.most }[action];
    zoom.target = Math.max(1, Math.min(zoom.most, to));
    if (window.Module && Module.zoomTo) Module.zoomTo(zoom.target);
  }
  // The page heard the program's zoom: the slider follows it, and comes once it is known.
  function zoomed(now, target, most) {
    var first = !zoom;
    zoom = { zoom: now, target: target, most: most };
    if (!tree) return;
    if (first) return update(tree.json);
    tree.shaped.forEach(function (n) {
      if (!n.zoom) return;
      zoomValues(n);
      render(entries[n.id]);
    });
  }
  // A spin button's upper arrow raises it; a slider's right or lower one does.
  function arrowsOf(n) {
    var r = n.rect, vertical = has(n, 'vertical'), side = vertical ? r[2] - r[0] : r[3] - r[1];
    var first = vertical ? [r[0], r[1], r[2], r[1] + side] : [r[0], r[1], r[0] + side, r[3]];
    var last = vertical ? [r[0], r[3] - side, r[2], r[3]] : [r[2] - side, r[1], r[2], r[3]];
    var raisesFirst = n.role === 'spinbutton';
    var disabled = has(n, 'disabled') ? ['disabled'] : [];
    return [['raise', 'Raise ', 'increment', raisesFirst ? first : last], ['lower', 'Lower ', 'decrement', raisesFirst ? last : first]]
      .map(function (a) {
        return { id: n.id + '/' + a[0], parent: n.parent, box: n.box, role: 'button', name: a[1] + n.name, states: disabled,
                 actions: [], rect: a[3], arrowOf: n.id, arrowAction: a[2] };
      });
  }

  function make(n) {
    var kind = kRoles[n.role] || { tag: 'div' }, el = document.createElement(kind.tag);
    if (kind.role) el.setAttribute('role', kind.role);
    if (n.role === 'button') el.type = 'button';
    el.className = kind.inline ? 'zm-inline' : 'zm';
    el.id = 'zm-' + n.id.replace(/[^A-Za-z0-9_-]/g, '_');
    var e = { id: n.id, role: n.role, kind: kind, el: el, outer: el, box: el, rect: [0, 0, 0, 0], opener: null };
    // A bar item and its popup side by side, as the menu bar pattern has them.
    if (n.parentRole === 'menubar') {
      e.outer = e.box = document.createElement('div');
      e.outer.className = 'zm';
      e.outer.setAttribute('role', 'none');
      el.className = 'zm zm-fill';
      e.outer.appendChild(el);
    }
    el.zelphEntry = e;
    return e;
  }

  function update(json) {
    var before = tree, next = JSON.parse(json), nodes = shape(next.nodes, next.state), kept = {}, gone = {};
    nodes.forEach(function (n) { kept[n.id] = n.role; });
    var focused = entryOf(document.activeElement);
    var opener = focused ? focused.el : deskHasFocus() ? document.activeElement : null;
    Object.keys(entries).forEach(function (id) {
      if (kept[id] === entries[id].role) return;
      gone[id] = entries[id];
      gone[id].outer.remove();
      delete entries[id];
    });
    var lastIn = {};
    nodes.forEach(function (n) {
      var e = entries[n.id];
      if (!e) {
        e = entries[n.id] = make(n);
        if (before && e.kind.window) e.opener = opener;
      }
      // A bar item's popup comes after the item in the box they share.
      var holder = entries[n.box], box = holder ? holder.box : mirror;
      var prev = lastIn[n.box] || (holder && holder.box !== holder.el ? holder.el : null);
      var want = prev ? prev.nextSibling : box.firstChild;
      if (e.outer.parentNode !== box || want !== e.outer) box.insertBefore(e.outer, want);
      lastIn[n.box] = e.outer;
      e.node = n;
    });
    tree = next;
    tree.json = json;
    tree.shaped = nodes;
    placeAll();
    nodes.forEach(function (n) { render(entries[n.id]); });
    order();
    if (focused && gone[focused.id]) restoreFocus(focused, gone);
    followLayer();
    tell(before, next);
  }

  function entryOf(el) {
    for (; el && el !== mirror && el !== document.body; el = el.parentNode) if (el.zelphEntry) return el.zelphEntry;
    return null;
  }

  // Where each element lies: its node's rectangle on the desktop, kept on the desktop, in
  // CSS pixels from the element that holds it.
  function placeAll() {
    var size = window.Module && Module.desktopSize ? Module.desktopSize() : canvas;
    if (!size.width || !tree) return;
    var shown = canvas.getBoundingClientRect(), per = shown.width / size.width;
    mirror.style.width = shown.width + 'px';
    mirror.style.height = shown.height + 'px';
    tree.shaped.forEach(function (n) {
      var e = entries[n.id], r = n.rect, holder = entries[n.box];
      var clamp = function (v, most) { return Math.max(0, Math.min(most, v)); };
      e.rect = [clamp(r[0], size.width), clamp(r[1], size.height), clamp(r[2], size.width), clamp(r[3], size.height)];
      if (e.kind.inline) return;
      var origin = holder ? holder.rect : [0, 0];
      var s = e.outer.style;
      s.left = (e.rect[0] - origin[0]) * per + 'px';
      s.top = (e.rect[1] - origin[1]) * per + 'px';
      s.width = Math.max(0, e.rect[2] - e.rect[0]) * per + 'px';
      s.height = Math.max(0, e.rect[3] - e.rect[1]) * per + 'px';
    });
  }

  // The node's name, value and states as ARIA says them. A value held by a key's repeat
  // is said once the key comes up.
  function render(e) {
    var n = e.node, el = e.el, kind = e.kind;
    if (kind.text) {
      if (el.textContent !== n.name) el.textContent = n.name;
    } else if (n.role !== 'paragraph' && n.role !== 'listitem' && n.role !== 'list') {
      attr(el, 'aria-label', n.name || null);
    }
    var control = kActivate[n.role] || n.role === 'slider' || n.role === 'spinbutton';
    attr(el, 'aria-disabled', control && has(n, 'disabled') ? 'true' : null);
    attr(el, 'aria-checked', /^(checkbox|radio|menuitemradio)$/.test(n.role) ? String(has(n, 'checked')) : null);
    var popup = /^menuitem/.test(n.role) && has(n, 'haspopup');
    attr(el, 'aria-haspopup', popup ? 'menu' : null);
    attr(el, 'aria-expanded', popup ? String(has(n, 'expanded')) : null);
    attr(el, 'aria-keyshortcuts', n.shortcut || null);
    attr(el, 'aria-modal', has(n, 'modal') ? 'true' : null);
    attr(el, 'title', n.role === 'link' && n.description ? n.description : null);
    if (n.role === 'slider') attr(el, 'aria-orientation', has(n, 'vertical') ? 'vertical' : 'horizontal');
    if (n.role === 'alertdialog') attr(el, 'aria-describedby', labelsOf(n.id) || null);
    if ((n.role === 'slider' || n.role === 'spinbutton') && !e.holding) {
      attr(el, 'aria-valuenow', n.value);
      attr(el, 'aria-valuemin', n.min);
      attr(el, 'aria-valuemax', n.max);
      attr(el, 'aria-valuetext', valueTextOf(n));
    }
  }
  // The value as the dialog's label shows it, less the name the label starts with ("rows:
  // 15" is "15"): a screen reader says the name beside it.
  function valueTextOf(n) {
    var text = n.valueText || '', head = n.name + ':';
    if (n.name && text.slice(0, head.length).toLowerCase() === head.toLowerCase()) text = text.slice(head.length).trim();
    return text || null;
  }
  function labelsOf(id) {
    return tree.shaped.filter(function (n) { return n.parent === id && n.role === 'label'; })
      .map(function (n) { return entries[n.id].el.id; }).join(' ');
  }

  // The Tab order: every control that takes the keyboard, once; one item of the menu bar
  // and one button of a radio group (the checked one) stand for all of theirs, and the
  // arrow keys move among them. Windows and popup items take the focus only as given.
  function order() {
    var roving = {};
    tree.shaped.forEach(function (n) {
      if (n.parentRole !== 'menubar' && n.parentRole !== 'radiogroup') return;
      var now = roving[n.parent], usable = !has(n, 'disabled');
      var best = n.parentRole === 'menubar' ? has(n, 'selected') || entries[n.parent].last === n.id : has(n, 'checked');
      if (usable && (!now || best && !now.best)) roving[n.parent] = { id: n.id, best: best };
    });
    tree.shaped.forEach(function (n) {
      var e = entries[n.id], index = null;
      if (e.kind.window || n.parentRole === 'menu') index = -1;
      else if (n.parentRole === 'menubar' || n.parentRole === 'radiogroup') index = roving[n.parent] && roving[n.parent].id === n.id ? 0 : -1;
      else if (n.arrowOf) index = -1;
      else if (kActivate[n.role] || n.role === 'slider' || n.role === 'spinbutton') index = has(n, 'disabled') ? -1 : 0;
      attr(e.el, 'tabindex', index);
    });
  }

  // ---- Focus both ways ---------------------------------------------------------------
  function deskHasFocus() {
    var active = document.activeElement;
    return active === canvas || mirror.contains(active);
  }
  function focusOn(el) { if (el && el.isConnected && document.activeElement !== el) el.focus({ preventScroll: true }); }
  function focusable(e) { return e && e.el.isConnected && e.el.hasAttribute('tabindex') ? e : null; }

  // The focused element went with its node: the focus goes to the control that opened its
  // window, else to what holds it, else to where the layer's focus is, else to the canvas.
  function restoreFocus(lost, gone) {
    var target = null, closed = null;
    for (var e = lost; e; e = entries[e.node.parent] || gone[e.node.parent]) {
      if (!target && entries[e.id]) target = focusable(e);
      if (e.node.parent === '' && gone[e.id]) closed = e;
    }
    if (closed && closed.opener && closed.opener.isConnected) return focusOn(closed.opener);
    var seen = focusedNode();
    if (!target && seen) target = entries[seen.id];
    focusOn(target ? target.el : canvas);
  }

  function focusedNode() {
    var found = null;
    tree.nodes.forEach(function (n) { if (has(n, 'focused')) found = n; });
    return found;
  }

  // The layer's focus moved: the DOM focus follows while the desktop has the page's focus,
  // once the actions asked for are done. Where the DOM focus moved the layer's, what the
  // layer's lands on is no move of its own. A window that holds the keyboard keeps the DOM
  // focus anywhere inside it.
  function followLayer() {
    if (tree.waiting) return;
    var n = focusedNode(), id = n ? n.id : '', moved = id !== layerFocus && !adopt, e = n && entries[n.id];
    layerFocus = id;
    adopt = false;
    if (!e || !moved || !deskHasFocus()) return;
    if (e.kind.window && e.outer.contains(document.activeElement)) return;
    focusOn(e.el);
  }

  // The DOM focus moved onto an element: the layer's focus goes there too, or at least to
  // its window.
  mirror.addEventListener('focusin', function (ev) {
    var e = entryOf(ev.target);
    if (!e || !e.node || !tree) return;
    var n = e.node;
    if (n.parentRole === 'menubar') entries[n.parent].last = n.id;
    if (has(n, 'focused')) return;
    var w = entries[windowOf(n.id)];
    if (takes(n, 'focus')) adopt = act(n.id, 'focus') || adopt;
    else if (w && !has(w.node, 'active') && takes(w.node, 'focus')) adopt = act(w.node.id, 'focus') || adopt;
  });

  // ---- Keys and clicks ---------------------------------------------------------------
  function menuInUse(barId) {
    return tree.nodes.some(function (n) { return n.id.indexOf(barId + '/') === 0 && has(n, 'focused'); });
  }
  // The next (or previous) usable sibling of a roving item, going round.
  function sibling(n, step) {
    var all = tree.shaped.filter(function (m) { return m.parent === n.parent && !has(m, 'disabled') && m.role === n.role; });
    var at = all.indexOf(n);
    return all[(at + step + all.length) % all.length];
  }

  // What a key does on an element; false lets it go on to the program.
  function key(e, ev) {
    var n = e.node, k = ev.key;
    if (ev.altKey || ev.ctrlKey || ev.metaKey) return false;
    if (n.zoom) {
      if (!kZoomKeys[k] || has(n, 'disabled')) return false;
      if (ev.repeat) e.holding = true;
      zoomAct(kZoomKeys[k]);
      return true;
    }
    if ((n.role === 'slider' || n.role === 'spinbutton') && kValueKeys[k]) {
      if (ev.repeat) e.holding = true;
      act(n.id, kValueKeys[k]);
      return true;
    }
    var own = { checkbox: [' ', 'toggle'], link: ['Enter', 'follow'], radio: [' ', 'select'] }[n.role];
    if (own && k === own[0]) {
      act(n.id, own[1]);
      return true;
    }
    if (n.role === 'radio') {
      var step = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 }[k];
      if (!step) return false;
      var to = sibling(n, step);
      focusOn(entries[to.id].el);
      act(to.id, 'select');
      return true;
    }
    if (n.parentRole === 'menubar' && !menuInUse(n.parent)) {
      if (k === 'Enter' || k === ' ' || k === 'ArrowDown') {
        act(n.id, 'press');
        return true;
      }
      if (k === 'Home' || k === 'End') {
        var items = tree.shaped.filter(function (m) { return m.parent === n.parent && !has(m, 'disabled'); });
        focusOn(entries[items[k === 'Home' ? 0 : items.length - 1].id].el);
        return true;
      }
      var along = { ArrowRight: 1, ArrowLeft: -1 }[k];
      if (!along) return false;
      focusOn(entries[sibling(n, along).id].el);
      return true;
    }
    return false;
  }

  mirror.addEventListener('keydown', function (ev) {
    var e = entryOf(ev.target);
    realPress = false;  // a click after a key is the key's
    if (!e || !e.node || ev.defaultPrevented || !key(e, ev)) return;
    ev.preventDefault();
    taken[ev.keyCode] = e;
  });
  // A key the page took comes up for the page too; a value held by its repeat is said now.
  document.addEventListener('keyup', function (ev) {
    var e = taken[ev.keyCode];
    if (!e) return;
    delete taken[ev.keyCode];
    ev.preventDefault();
    if (e.holding) {
      e.holding = false;
      if (e.node) render(e);
    }
  });

  // What the real pointer does on the elements is the canvas's (Module.canvasInput), as if
  // they were not there. The real pointer is the one a trusted pointerover brought onto the
  // element it presses; assistive technology activating an element presses it with no hover
  // before (Chromium's pointerdown to click at its middle): that press and its mouse events
  // stop here, and its click is the element's action, once.
  var hovered = null;     // the element the real pointer is over
  var realPress = false;  // the last press was the real pointer's: its click is the canvas's
  function real(ev) {
    if (!ev.isTrusted) return false;
    switch (ev.type) {
      case 'pointerover': hovered = ev.target; return true;
      case 'pointerout': if (hovered === ev.target) hovered = null; return true;
      case 'pointerdown': realPress = hovered === ev.target; return realPress;
      case 'pointerup': case 'mousedown': case 'mouseup': case 'dblclick': case 'contextmenu': return realPress;
      default: return true;  // moves, the wheel and touches: no activation makes them
    }
  }
  function activate(e) {
    var n = e.node;
    if (n.arrowOf && entries[n.arrowOf].node.zoom) return has(n, 'disabled') || zoomAct(n.arrowAction);
    if (n.arrowOf) return act(n.arrowOf, n.arrowAction);
    var action = kActivate[n.role];
    if (!action || !act(n.id, action)) return;
    if (n.role === 'button' && n.name === 'Defaults') defaultsIn = windowOf(n.id);
  }
  mirror.addEventListener('click', function (ev) {
    var e = entryOf(ev.target), pressed = realPress;
    realPress = false;
    ev.preventDefault();
    ev.stopPropagation();
    if (e && e.node && !pressed) activate(e);
  });
  ['pointerover', 'pointerout', 'pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'mousedown', 'mouseup',
   'mousemove', 'dblclick', 'contextmenu', 'wheel', 'touchstart', 'touchmove', 'touchend', 'gesturestart'].forEach(function (type) {
    mirror.addEventListener(type, function (ev) {
      if (!real(ev)) return ev.stopPropagation();
      if (window.Module && Module.canvasInput) Module.canvasInput(ev);
    }, { passive: false });
  });

  // F6 and Shift+F6 go round the windows and the bar: into a window where the layer's
  // focus is in it, else to its first control.
  function windowsInOrder() {
    return tree ? tree.nodes.filter(function (n) { return n.parent === '' && !has(n, 'disabled'); }) : [];
  }
  function enterWindow(w) {
    var seen = focusedNode(), first = null;
    if (seen && windowOf(seen.id) === w.id && entries[seen.id]) return focusOn(entries[seen.id].el);
    tree.shaped.forEach(function (n) {
      if (!first && windowOf(n.id) === w.id && entries[n.id].el.getAttribute('tabindex') === '0') first = entries[n.id];
    });
    focusOn((first || entries[w.id]).el);
  }
  document.addEventListener('keydown', function (ev) {
    if (ev.key !== 'F6' || ev.altKey || ev.ctrlKey || ev.metaKey || ev.defaultPrevented) return;
    // The stops are the windows and, last, the bar; from elsewhere F6 goes to the first
    // window and Shift+F6 to the last.
    var stops = windowsInOrder(), holder = entryOf(document.activeElement), step = ev.shiftKey ? -1 : 1;
    var at = $('bar').contains(document.activeElement) ? stops.length : ev.shiftKey ? stops.length : -1;
    if (holder) stops.forEach(function (w, i) { if (windowOf(holder.id) === w.id) at = i; });
    var next = (at + step + stops.length + 1) % (stops.length + 1);
    if (next === stops.length) focusOn(lastBarButton && lastBarButton.isConnected ? lastBarButton : $('bar').querySelector('button'));
    else enterWindow(stops[next]);
    ev.preventDefault();
    taken[ev.keyCode] = {};
  });
  $('bar').addEventListener('focusin', function (ev) { lastBarButton = ev.target; });

  // ---- What changed, in words ----------------------------------------------------------
  function windowsOf(t) {
    var all = {};
    if (t) t.nodes.forEach(function (n) { if (n.parent === '') all[n.id] = n; });
    return all;
  }
  function tell(before, now) {
    var was = windowsOf(before), is = windowsOf(now), first = !before;
    Object.keys(is).forEach(function (id) {
      var w = is[id];
      if (was[id] || first || id === now.nodes[0].id) return;
      if (w.role === 'alertdialog') say(w.name + ': ' + w.description, true);
      else say(w.name + (w.role === 'dialog' ? ' dialog' : '') + ' opened.');
    });
    Object.keys(was).forEach(function (id) {
      var w = was[id];
      if (!is[id] && w.role !== 'alertdialog' && id !== before.nodes[0].id) say(w.name + (w.role === 'dialog' ? ' dialog' : '') + ' closed.');
    });
    if (before) {
      var a = before.state, b = now.state;
      if (!a.running && b.running) say('The animation started.');
      if (a.original !== b.original) {
        var grew = b.rows > a.rows || b.cols > a.cols;
        say(b.original ? 'Original model' + (grew ? ': the mesh grows to ' + b.rows + ' by ' + b.cols + ' nodes.' : '.') : 'Tolvane model.');
      }
    }
    if (defaultsIn && !now.waiting) {
      var values = now.nodes.filter(function (n) {
        return windowOf(n.id) === defaultsIn && (n.role === 'slider' || n.role === 'spinbutton');
      }).map(function (n) { return n.valueText || n.name + ' ' + n.value; });
      defaultsIn = '';
      say('Defaults restored: ' + values.join(', ') + '.');
    }
  }

  function describe() {
    var picture = tree && tree.nodes.filter(function (n) { return n.role === 'img' && /\/picture$/.test(n.id); })[0];
    say(picture ? picture.name : 'Zelph has not started yet.');
  }
  $('describe').addEventListener('click', describe);

  // The canvas's size changes with the page's: the mirror follows it.
  if (window.ResizeObserver) new ResizeObserver(placeAll).observe(canvas);
  // Nothing scrolls the desktop to show a focused element: the mirror lies on the canvas.
  [mirror, $('desk')].forEach(function (el) {
    el.addEventListener('scroll', function () { el.scrollTop = 0; el.scrollLeft = 0; });
  });

  window.zelphAccess = {
    tree: update,
    said: said,
    current: function () { return tree; },
    paused: function (paused) {
      if (tree && tree.state.running) say(paused ? 'The animation paused.' : 'The animation resumed.');
    },
    zoom: zoomed,
    menuChosen: function (item) { if (item === 'Run' && tree && tree.state.running) say('The animation restarted.'); },
  };
})();
