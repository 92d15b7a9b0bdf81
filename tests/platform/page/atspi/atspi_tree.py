#!/usr/bin/python3
"""Prints a page's accessibility tree as a screen reader reads it, through AT-SPI, as JSON.

Usage: atspi_tree.py URL --engine chromium|firefox [--wait-for NAME[=VALUE]]...
                     [--at-point NAME]... [--act NAME UNTIL]...

On a private desktop of its own (session.py) it opens URL in a visible browser, waits for
the document of that address and for a node of each NAME (with the current VALUE where
given), and reads the tree; for each --at-point it asks what lies at the middle of the node
NAME, as a screen reader exploring by touch or the mouse asks (from the document down, the
deepest node there); then for each --act it does the first action of the node NAME, as a
screen reader's click, and reads the tree again once a node UNTIL is there. It prints
{"engine", "url", "document", "points": {NAME: {"role", "name"}}, "after": [{"act", "until",
"document"}]}: each node as its
role, name, description, states, attributes (xml-roles, valuetext, keyshortcuts...),
value {current, min, max} (each where the browser gives it) where it has one, the text of
a leaf, and children. The status is 1, with the reason on stderr, when
the page never showed."""
import argparse
import json
import os
import sys
from urllib.parse import unquote

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402


# pyatspi is loaded only inside the session, on its own bus.


def Pairs(entries):
    """AT-SPI's attributes, `name:value` each, as a dict."""
    return dict(entry.split(':', 1) for entry in entries if ':' in entry)


def DocumentUrl(document):
    """Chromium names the address URI, Firefox DocURL."""
    try:
        attributes = Pairs(document.queryDocument().getAttributes())
    except NotImplementedError:
        return ''
    return attributes.get('URI') or attributes.get('DocURL') or ''


def Value(value):
    """A value's current, minimum and maximum, each where the browser gives it: chromium
    fails to give the minimum of a spin button without aria-valuemin."""
    from gi.repository import GLib
    read = {}
    for key, field in (('current', 'currentValue'), ('min', 'minimumValue'), ('max', 'maximumValue')):
        try:
            read[key] = getattr(value, field)
        except GLib.GError:
            pass
    return read


def Describe(node):
    import pyatspi
    described = {
        'role': node.getRoleName(), 'name': node.name or '', 'description': node.description or '',
        'states': sorted(pyatspi.stateToString(s) for s in node.getState().getStates()),
        'attributes': Pairs(node.getAttributes()),
    }
    try:
        described['value'] = Value(node.queryValue())
    except NotImplementedError:
        pass
    if node.childCount == 0:
        try:
            text = node.queryText()
            described['text'] = text.getText(0, text.characterCount)
        except NotImplementedError:
            pass
    described['children'] = [Describe(child) for child in node if child is not None]
    return described


def Documents(url):
    """The browsers' document frames showing url (an address the browser may have %-escaped)."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for application in desktop:
        if application is None:
            continue
        found += [d for d in pyatspi.findAllDescendants(application, lambda n: n.getRole() == pyatspi.ROLE_DOCUMENT_WEB)
                  if unquote(DocumentUrl(d)) == unquote(url)]
    return found


def Loaded(url):
    """The document of url once it is no longer busy loading, else None."""
    import pyatspi
    for document in Documents(url):
        if not document.getState().contains(pyatspi.STATE_BUSY) and document.childCount > 0:
            return document
    return None


def CurrentValue(node):
    try:
        return node.queryValue().currentValue
    except NotImplementedError:
        return None


def Wanted(node, want):
    """Whether the node is the one `want` names: `NAME`, or `NAME=VALUE` for a node of that
    name with that current value."""
    name, has_value, value = want.partition('=')
    return node.name == name and (not has_value or CurrentValue(node) == float(value))


def Find(document, want):
    import pyatspi
    return pyatspi.findDescendant(document, lambda n: Wanted(n, want))


def Steady(read):
    """What read() finds, or None where a node went while it looked (the browser was still
    building the tree)."""
    from gi.repository import GLib
    try:
        return read()
    except GLib.GError:
        return None


def WaitForPage(url, names):
    """The loaded document of url, once a node of each of names is in it."""
    document = session.WaitFor(f'the document of {url}', lambda: Steady(lambda: Loaded(url)))
    for name in names:
        session.WaitFor(f'a node "{name}"', lambda: Steady(lambda: Find(document, name) is not None))
    return document


def ReadTree(url, names):
    """The tree of the page at url once a node of each of names is in it, read whole."""
    return session.WaitFor(f'a whole read of {url}', lambda: Steady(lambda: Describe(WaitForPage(url, names))))


def AtPoint(url, name):
    """The deepest node at the middle of the node named `name`, as {role, name}."""
    import pyatspi
    document = WaitForPage(url, [name])
    box = Find(document, name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    node = document
    while True:
        inner = node.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if inner is None or inner == node:
            return {'role': node.getRoleName(), 'name': node.name or ''}
        node = inner


def Act(url, name, until):
    """Does the first action of the node named `name` (a click, as a screen reader gives
    it) and reads the tree whole again once a node `until` is in it."""
    document = WaitForPage(url, [name])
    node = session.WaitFor(f'a node "{name}" to act on', lambda: Steady(lambda: Find(document, name)))
    try:
        if not node.queryAction().doAction(0):
            raise session.Failure(f'the action of "{name}" was refused')
    except NotImplementedError:
        raise session.Failure(f'"{name}" has no action') from None
    return {'act': name, 'until': until, 'document': ReadTree(url, [until])}


def Main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('url')
    parser.add_argument('--engine', choices=sorted(session.kBrowsers), required=True)
    parser.add_argument('--wait-for', action='append', default=[], metavar='NAME',
                        help='a node to wait for before the tree is read (again for more): NAME, or NAME=VALUE '
                        'for one with that current value')
    parser.add_argument('--at-point', action='append', default=[], metavar='NAME',
                        help='then say what lies at the middle of the node NAME (again for more)')
    parser.add_argument('--act', action='append', nargs=2, default=[], metavar=('NAME', 'UNTIL'),
                        help="then do the action of the node NAME and read the tree again once a node UNTIL "
                        "(as --wait-for's) is there (again for more)")
    options = parser.parse_args()
    session.InPrivateBus()
    try:
        with session.Desktop() as desktop:
            desktop.StartX()
            desktop.StartAccessibilityBus()
            os.environ.update(desktop.env)
            desktop.StartBrowser(options.engine, options.url)
            tree = {'engine': options.engine, 'url': options.url, 'document': ReadTree(options.url, options.wait_for)}
            tree['points'] = {name: Steady(lambda: AtPoint(options.url, name)) for name in options.at_point}
            tree['after'] = [Act(options.url, name, until) for name, until in options.act]
    except session.Failure as failure:
        session.Log(f'atspi_tree.py: {failure}')
        return 1
    with session.Output() as output:
        json.dump(tree, output, indent=1)
        output.write('\n')
    return 0


if __name__ == '__main__':
    sys.exit(Main())
