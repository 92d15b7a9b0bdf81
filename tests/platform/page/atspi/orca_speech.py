#!/usr/bin/python3
"""Types keys on a page under the Orca screen reader and prints what Orca said, as JSON.

Usage: orca_speech.py URL --engine chromium|firefox [--wait-for NAME]... [--log FILE]
                      --step KEYS TEXT [--step KEYS TEXT]...

On a private desktop of its own (session.py) with openbox, speech-dispatcher (on a
silent audio driver) and Orca, it opens URL in a visible browser and waits until the page
is in the tree (and a node of each NAME is), the browser's window is active and Orca has
said that the page finished loading. Then for each step it presses the keys of KEYS
(xdotool names, `Tab Tab Up`), each once Orca has taken the one before, and waits until
Orca says TEXT: a line of its speech, less the full stop (`A | B`: the line A, later the
line B). It prints {"engine", "url", "ready", "steps":
[{"keys", "hear", "heard": [...]}], "failure"}: the speech before the first key, each
step's speech, and the reason it stopped where a step's TEXT never came (status 1).
Orca's whole debug log goes to FILE when given."""
import argparse
import json
import os
import pty
import re
import subprocess
import sys
import threading

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_tree  # noqa: E402
import session  # noqa: E402

# Orca's debug lines of what it said ('text' then the voice, or a key's echo) and of a key
# it took.
kSpeech = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\{.*\})?$")
kKeyTaken = 'PROCESS ATSPI_KEY_PRESSED_EVENT'
# What Orca says once a page has loaded, before the document's name: the name it had then,
# which the page may change as it starts (the page's title becomes its main window's).
kLoaded = 'Finished loading '

# The session's settings, in its home. Speech-dispatcher speaks with eSpeak NG into libao's
# null driver: each utterance ends at once and nothing is heard. Orca does not read the page
# through from the top as it loads (say-all): in Firefox that reading's caret took the
# focus back to the page's first control after the first keys.
kSettings = {
    '.config/speech-dispatcher/speechd.conf':
        'AudioOutputMethod "libao"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n',
    '.libao': 'default_driver=null\n',
    '.local/share/orca/user-settings.conf': json.dumps({
        'general': {'sayAllOnLoad': False}, 'profiles': {'default': {'profile': ['Default', 'default']}},
        'pronunciations': {}, 'keybindings': {}}),
}


class OrcaLog:
    """Orca's debug log, read as it is written. Orca writes it through a buffer that it
    never flushes but for a terminal's, so it writes to a pseudo-terminal, whose lines
    are copied here (and to a file) as they come."""

    def __init__(self, copy):
        self.lines = []
        self.lock = threading.Lock()
        self.copy = copy
        self.reader, self.writer = pty.openpty()  # the writer kept open: the terminal stays up
        self.terminal = os.ttyname(self.writer)
        threading.Thread(target=self.Pump, daemon=True).start()

    def Pump(self):
        pending = b''
        with os.fdopen(self.reader, 'rb', buffering=0) as terminal:
            while True:
                try:
                    chunk = terminal.read(1 << 16)
                except OSError:  # the terminal's last writer closed it
                    break
                if not chunk:
                    break
                *whole, pending = (pending + chunk).replace(b'\r', b'').split(b'\n')
                text = [line.decode(errors='replace') for line in whole]
                with self.lock:
                    self.lines += text
                if self.copy:
                    self.copy.write(''.join(line + '\n' for line in text))
                    self.copy.flush()

    def Speech(self, since=0):
        """What Orca said from line `since` on."""
        with self.lock:
            lines = self.lines[since:]
        return [m.group(1) for m in map(kSpeech.search, lines) if m]

    def Mark(self):
        with self.lock:
            return len(self.lines)

    def KeysTaken(self):
        with self.lock:
            return sum(kKeyTaken in line for line in self.lines)


def Utterance(line):
    """A line of speech without the spaces and the full stop around it."""
    return line.strip().removesuffix('.').strip()


def Utterances(text):
    """The utterances of a step's TEXT: `Mono | selected radio button` is two in a row."""
    return [part.strip() for part in text.split('|')]


def InOrder(wanted, said):
    """Whether `said` holds each of `wanted` in turn, with others between them."""
    rest = iter(said)
    return all(any(line == want for line in rest) for want in wanted)


def StartSpeech(desktop):
    """Writes the settings and starts speech-dispatcher."""
    home = os.environ['HOME']
    for name, text in kSettings.items():
        os.makedirs(os.path.dirname(os.path.join(home, name)), exist_ok=True)
        with open(os.path.join(home, name), 'w') as file:
            file.write(text)
    desktop.Start(['speech-dispatcher', '--run-single', '--timeout', '0'])
    socket = os.path.join(desktop.runtime, 'speech-dispatcher', 'speechd.sock')
    session.WaitFor('speech-dispatcher', lambda: os.path.exists(socket))


def ActiveWindowIs(desktop, pid):
    found = subprocess.run(['xdotool', 'getactivewindow', 'getwindowpid'], env=desktop.env,
                           capture_output=True, text=True)
    return found.stdout.strip() == str(pid)


def Press(desktop, log, key):
    taken = log.KeysTaken()
    subprocess.run(['xdotool', 'key', key], env=desktop.env, check=True)
    session.WaitFor(f'Orca taking the key {key}', lambda: log.KeysTaken() > taken)


def RunSteps(desktop, log, steps, report):
    for keys, hear in steps:
        mark = log.Mark()
        step = {'keys': keys, 'hear': hear, 'heard': []}
        report['steps'].append(step)
        for key in keys.split():
            Press(desktop, log, key)

        def Heard():
            step['heard'] = log.Speech(mark)
            return InOrder(Utterances(hear), [Utterance(line) for line in step['heard']])
        session.WaitFor(f'Orca saying "{hear}" after {keys}', Heard)


def Run(options, log_copy):
    report = {'engine': options.engine, 'url': options.url, 'ready': [], 'steps': [], 'failure': ''}
    try:
        with session.Desktop() as desktop:
            desktop.StartX()
            desktop.StartAccessibilityBus()
            os.environ.update(desktop.env)
            desktop.Start(['openbox', '--sm-disable'], stderr=subprocess.DEVNULL)
            StartSpeech(desktop)
            log = OrcaLog(log_copy)
            orca = desktop.Start(['orca', '--debug-file', log.terminal], stdout=subprocess.DEVNULL)
            session.WaitFor('Orca starting', lambda: log.Speech() or orca.poll() is not None)
            if orca.poll() is not None:
                raise session.Failure(f'Orca ended as it started, with status {orca.returncode}')
            browser = desktop.StartBrowser(options.engine, options.url)
            atspi_tree.WaitForPage(options.url, options.wait_for)
            session.WaitFor("the browser's window becoming active", lambda: ActiveWindowIs(desktop, browser.pid))
            session.WaitFor('Orca saying the page has loaded',
                            lambda: any(line.startswith(kLoaded) for line in log.Speech()))
            report['ready'] = log.Speech()
            RunSteps(desktop, log, options.step, report)
    except session.Failure as failure:
        report['failure'] = str(failure)
    return report


def Main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('url')
    parser.add_argument('--engine', choices=sorted(session.kBrowsers), required=True)
    parser.add_argument('--wait-for', action='append', default=[], metavar='NAME')
    parser.add_argument('--step', action='append', nargs=2, default=[], metavar=('KEYS', 'TEXT'), required=True)
    parser.add_argument('--log', help="a file for Orca's whole debug log")
    options = parser.parse_args()
    session.InPrivateBus()
    with open(options.log, 'w') if options.log else open(os.devnull, 'w') as copy:
        report = Run(options, copy)
    if report['failure']:
        session.Log(f'orca_speech.py: {report["failure"]}')
    with session.Output() as output:
        json.dump(report, output, indent=1)
        output.write('\n')
    return 1 if report['failure'] else 0


if __name__ == '__main__':
    sys.exit(Main())
