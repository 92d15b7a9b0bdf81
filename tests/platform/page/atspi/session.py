"""A private desktop on which assistive technology reads a page: its own D-Bus session,
an Xvfb on a display number it picks, the AT-SPI bus, and a visible chromium or
firefox-esr with a fresh profile, kept off the network but for 127.0.0.1.

Every wait is on a condition (a display named, a bus name owned, a document in the
tree); its bound only stops a hang."""
import contextlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# What every process of the session reads to turn its accessibility on.
kAccessibilityEnv = {'ACCESSIBILITY_ENABLED': '1', 'GNOME_ACCESSIBILITY': '1', 'GTK_A11Y': 'atspi'}
# Set inside the session's own D-Bus to the session's home, so a script started outside it
# starts it once and its settings (dconf's, Orca's) stay in that home.
kHomeMark = 'ZELPH_A11Y_HOME'
# The script's own standard output inside the session, where only its result goes: every
# process of the session writes to standard error.
kOutputMark = 'ZELPH_A11Y_OUTPUT'
# Requests that are not for 127.0.0.1 go to a port where nothing listens.
kNoNetwork = ('127.0.0.1', 9)
kBound = float(os.environ.get('ZELPH_A11Y_BOUND', '90'))


class Failure(Exception):
    """What went wrong, in words for the run's report."""


def Log(text):
    print(text, file=sys.stderr, flush=True)


def WaitFor(what, condition, bound=kBound, interval=0.1):
    """The first true value of condition(), looked at every `interval` seconds."""
    deadline = time.monotonic() + bound
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f'{what} did not happen within {bound:.0f} s')
        time.sleep(interval)


def InPrivateBus():
    """Runs this script again inside dbus-run-session, with a home of its own, unless it
    already is inside one; the session removes the home at its end."""
    if os.environ.get(kHomeMark):
        return
    home = tempfile.mkdtemp(prefix='zelph-a11y-home-')
    output = os.dup(1)
    os.set_inheritable(output, True)
    os.dup2(2, 1)
    os.environ.update({kHomeMark: home, kOutputMark: str(output), 'HOME': home,
                       'XDG_CONFIG_HOME': os.path.join(home, '.config'), 'XDG_CACHE_HOME': os.path.join(home, '.cache'),
                       'XDG_DATA_HOME': os.path.join(home, '.local/share')})
    try:
        os.execvp('dbus-run-session', ['dbus-run-session', '--', sys.executable, *sys.argv])
    except FileNotFoundError:
        sys.exit(f'{os.path.basename(sys.argv[0])}: dbus-run-session is missing (make setup-access installs it)')


def Output():
    """The script's standard output (the session's own is its standard error)."""
    return os.fdopen(int(os.environ.get(kOutputMark, '1')), 'w')


class Desktop(contextlib.ExitStack):
    """The processes of the session, each ended at the end (their process groups, which
    are theirs alone), with the temporary folders."""

    def __init__(self):
        super().__init__()
        if kHomeMark in os.environ:
            self.callback(shutil.rmtree, os.environ[kHomeMark], ignore_errors=True)
        self.env = {**os.environ, **kAccessibilityEnv}
        self.runtime = self.Folder('zelph-a11y-run-')
        os.chmod(self.runtime, 0o700)
        self.env['XDG_RUNTIME_DIR'] = self.runtime

    def Folder(self, prefix):
        folder = tempfile.mkdtemp(prefix=prefix)
        self.callback(shutil.rmtree, folder, ignore_errors=True)
        return folder

    def Start(self, argv, **options):
        process = subprocess.Popen(argv, env=self.env, start_new_session=True, stdin=subprocess.DEVNULL, **options)
        self.callback(Stop, process)
        return process

    def StartX(self, width=1280, height=1024):
        """Xvfb writes the display it took to a pipe once it takes clients; no key repeats,
        so a key that xdotool presses is one press however late its release comes."""
        read, write = os.pipe()
        self.Start(['Xvfb', '-displayfd', str(write), '-screen', '0', f'{width}x{height}x24',
                    '-nolisten', 'tcp', '-noreset', '-r'], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure('Xvfb did not start (is the xvfb package installed?)')
        self.env['DISPLAY'] = f':{number}'

    def StartAccessibilityBus(self):
        """The AT-SPI bus, and the toolkits' setting that Firefox and Orca read."""
        if subprocess.run(['gsettings', 'set', 'org.gnome.desktop.interface', 'toolkit-accessibility', 'true'],
                          env=self.env).returncode != 0:
            raise Failure('gsettings could not turn on toolkit-accessibility')
        self.Start(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'])
        WaitFor('the AT-SPI bus', lambda: BusNameOwned('org.a11y.Bus'))

    def StartBrowser(self, engine, url):
        profile = self.Folder(f'zelph-a11y-{engine}-')
        argv = kBrowsers[engine](profile, url)
        Log(f'starting {argv[0]} on {url}')
        return self.Start(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def Stop(process):
    """Ends a process that this session started, with its process group."""
    if process.poll() is not None:
        return
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def BusNameOwned(name):
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    reply = bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'NameHasOwner',
                          GLib.Variant('(s)', (name,)), None, Gio.DBusCallFlags.NONE, -1)
    return reply.unpack()[0]


def Chromium(profile, url):
    host, port = kNoNetwork
    argv = [os.environ.get('CHROMIUM', '/usr/bin/chromium'), '--force-renderer-accessibility', '--no-first-run',
            '--no-default-browser-check', '--disable-background-networking', '--disable-component-update',
            '--disable-sync', '--disable-quic', '--password-store=basic', f'--proxy-server=http://{host}:{port}',
            f'--user-data-dir={profile}', '--window-position=0,0', '--window-size=1024,768']
    # Chromium's sandbox cannot start as root; nothing else is loosened.
    if os.getuid() == 0:
        argv.append('--no-sandbox')
    return argv + [url]


# A fresh Firefox profile: its accessibility never off, no first-run pages, no network.
# Firefox fills the tree it gives AT-SPI from the page's process on demand, so a first read
# of a fresh page lacks parts (a toggle button read as a push button, no keyshortcuts,
# haspopup or orientation): here it is filled whole at once.
kFirefoxPrefs = {
    'accessibility.force_disabled': -1, 'accessibility.enable_all_cache_domains': True,
    'network.proxy.type': 1, 'network.proxy.allow_hijacking_localhost': False,
    **{f'network.proxy.{scheme}': kNoNetwork[0] for scheme in ('http', 'ssl', 'socks')},
    **{f'network.proxy.{scheme}_port': kNoNetwork[1] for scheme in ('http', 'ssl', 'socks')},
    'network.dns.disablePrefetch': True, 'network.prefetch-next': False,
    'network.captive-portal-service.enabled': False, 'network.connectivity-service.enabled': False,
    'browser.shell.checkDefaultBrowser': False, 'browser.aboutwelcome.enabled': False,
    'browser.startup.homepage_override.mstone': 'ignore', 'startup.homepage_welcome_url': '',
    'startup.homepage_welcome_url.additional': '', 'browser.startup.firstrunSkipsHomepage': True,
    'datareporting.policy.dataSubmissionEnabled': False, 'toolkit.telemetry.reportingpolicy.firstRun': False,
    'app.update.disabledForTesting': True, 'browser.tabs.warnOnClose': False,
    'browser.sessionstore.resume_from_crash': False, 'browser.newtab.preload': False,
}


def Firefox(profile, url):
    with open(os.path.join(profile, 'user.js'), 'w') as prefs:
        for name, value in kFirefoxPrefs.items():
            prefs.write(f'user_pref({json.dumps(name)}, {json.dumps(value)});\n')
    return [os.environ.get('FIREFOX', '/usr/bin/firefox-esr'), '--no-remote', '--profile', profile,
            '--width=1024', '--height=768', url]


kBrowsers = {'chromium': Chromium, 'firefox': Firefox}
