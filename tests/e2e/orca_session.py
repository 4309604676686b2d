"""The real Orca screen reader listening to the real program, driven by the keyboard alone.

OrcaSession starts, each in a private room: Xvfb, openbox (waited for as tools/session does), a session
bus, the accessibility bus, a PulseAudio server with a null sink, speech-dispatcher (espeak-ng when
its module is installed, else the dummy module; its sound goes to the null sink) and Orca with its
own preferences (through orca_launch.py), under `script -qfc` so that its debug output, which Orca block-buffers into a
plain file, reaches the log a line at a time. It checks that Orca speaks a probe dialog before
anything else is believed. Then it starts the program on a clock faked by libfaketime, sends keys
with xdotool (to whatever has the focus, as a keyboard does) and returns what Orca said after each:
the `SPEECH OUTPUT:` lines, waited for with a bounded poll until speech settles.

Everything started is stopped when the session closes, at the latest when the interpreter exits.

    with OrcaSession() as orca:           # the probe dialog has been heard once this returns
        orca.start_program("build/app/varnock", "2026-12-22 11:59:00")
        print(orca.key("Tab"))        # ['Event 1 description push button', ...]
"""
import atexit
import datetime
import glob
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SESSION_TOOLS = os.path.join(HERE, "..", "..", "tools", "session")
# 13:49:21.537339 - SPEECH OUTPUT: 'Event 1 description push button.'{'established': False}
# and, for a flat review line, its voices as a list: ...'Event 1 clear'[{'established': False}]
SPEECH = re.compile(r"SPEECH OUTPUT: (['\"])(.*)\1\s*(\[?\{[^{}]*\}\]?)?\s*$")
PROBE_WORDS = "Probe dialog Is this read?"


class SessionError(Exception):
    pass


def wait_until(what, test, seconds):
    """Polls test() every 50 ms until it is true; raises SessionError after the given seconds."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return
        time.sleep(0.05)
    raise SessionError(f"{what} did not happen within {seconds} s")


def children_of(pid):
    """The ids of pid's children, from /proc."""
    found = []
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(stat) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            if int(fields[1]) == pid:
                found.append(int(stat.split("/")[2]))
        except (OSError, IndexError, ValueError):
            pass
    return found


def family_of(pid):
    """pid and every process that descends from it."""
    family, queue = [], [pid]
    while queue:
        current = queue.pop()
        family.append(current)
        queue += children_of(current)
    return family


class OrcaSession:
    def __init__(self, settle=1.5, first_word=5.0):
        """settle: seconds of quiet after which speech counts as finished; first_word: how long a
        key may take to bring any speech at all before it counts as silent."""
        self.settle = settle
        self.first_word = first_word
        self.dir = tempfile.mkdtemp(prefix="varnock-orca-")
        self.processes = []
        self.log_path = os.path.join(self.dir, "orca.log")
        self.log_offset = 0
        self.clock_file = os.path.join(self.dir, "now")
        self.fake_moment = None
        self.fake_written = None
        self.program = None
        self.late = []  # what Orca said after the last listen had ended and before the next key
        atexit.register(self.close)
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, lambda *_: sys.exit(1))
        self.env = dict(os.environ)
        self.env.pop("LD_PRELOAD", None)
        for name in ("config", "data", "cache"):
            os.makedirs(os.path.join(self.dir, name))
        run_dir = os.path.join(self.dir, "run")
        os.makedirs(run_dir, mode=0o700)
        self.env.update(
            HOME=self.dir,
            XDG_RUNTIME_DIR=run_dir,
            XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
            XDG_DATA_HOME=os.path.join(self.dir, "data"),
            XDG_CACHE_HOME=os.path.join(self.dir, "cache"),
            GSETTINGS_BACKEND="memory",
        )

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    # --- starting and stopping -------------------------------------------------------------

    def spawn(self, argv, log, env=None, **options):
        out = open(os.path.join(self.dir, log), "ab")
        process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL, stdout=out,
                                   stderr=subprocess.STDOUT, **options)
        out.close()
        self.processes.append(process)
        return process

    def run(self, argv, seconds=10, **options):
        return subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=seconds, **options)

    def start(self):
        self.start_display()
        self.start_buses()
        self.start_sound()
        self.start_speech()
        self.start_orca()
        self.probe()

    def start_display(self):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                    "-noreset"], "xvfb.log", pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        end = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < end:
            if not select.select([read_end], [], [], max(0.0, end - time.monotonic()))[0]:
                break
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise SessionError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def start_buses(self):
        bus = os.path.join(self.dir, "bus")
        self.spawn(["dbus-daemon", f"--config-file={SESSION_TOOLS}/session-bus.conf", "--nofork",
                    f"--address=unix:path={bus}"], "dbus.log")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={bus}"
        wait_until("the session bus", lambda: self.name_has_owner("org.freedesktop.DBus"), 20)
        # openbox after the bus, which it would otherwise look for in vain.
        self.spawn(["openbox", "--sm-disable"], "openbox.log")
        if self.run(["/usr/bin/python3", os.path.join(SESSION_TOOLS, "session.py"), "window-manager-ready"],
                    seconds=30).returncode != 0:
            raise SessionError("openbox never took a window in")
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"], "at-spi.log")
        wait_until("the accessibility bus", lambda: self.name_has_owner("org.a11y.Bus"), 20)

    def name_has_owner(self, name):
        try:
            reply = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                              "org.freedesktop.DBus.NameHasOwner", f"string:{name}"], seconds=5)
        except subprocess.TimeoutExpired:
            return False
        return "boolean true" in reply.stdout

    def start_sound(self):
        """A PulseAudio of the session's own, whose one sink is a null sink: speech goes nowhere."""
        script = os.path.join(self.dir, "pulse.pa")
        with open(script, "w") as f:
            f.write("load-module module-null-sink sink_name=speech_null\n"
                    "set-default-sink speech_null\n"
                    "load-module module-native-protocol-unix auth-anonymous=1\n")
        self.env["PULSE_SERVER"] = f"unix:{self.env['XDG_RUNTIME_DIR']}/pulse/native"
        self.spawn(["pulseaudio", "-n", "-F", script, "--exit-idle-time=-1", "--disallow-exit",
                    "--use-pid-file=no", "--daemonize=no"], "pulse.log")

        def answers():
            try:
                return self.run(["pactl", "info"], seconds=5).returncode == 0
            except subprocess.TimeoutExpired:
                return False
        wait_until("the sound server", answers, 20)

    def start_speech(self):
        module = "espeak-ng" if os.path.exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng") else "dummy"
        config = os.path.join(self.dir, "speechd")
        os.makedirs(os.path.join(config, "logs"))
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write(f'AddModule "{module}" "sd_{module}" ""\n'
                    f'DefaultModule {module}\n'
                    'AudioOutputMethod "pulse"\n'
                    f'LogDir "{config}/logs"\n')
        socket = os.path.join(self.dir, "speechd.sock")
        self.env["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
        self.spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method",
                    "unix_socket", "--socket-path", socket, "--config-dir", config], "speechd.log")
        # Asked only once the socket is there, lest the client start a speech-dispatcher of its own.
        wait_until("speech-dispatcher's socket", lambda: os.path.exists(socket), 20)
        said = self.run(["spd-say", "ready"], seconds=20)
        if said.returncode != 0:
            raise SessionError(f"speech-dispatcher does not speak: {said.stderr.strip()}")
        self.speech_module = module

    def start_orca(self):
        prefs = os.path.join(self.dir, "orca-prefs")
        os.makedirs(prefs)
        self.orca_version = self.run(["orca", "--version"]).stdout.strip()
        command = f"/usr/bin/python3 {shlex.quote(os.path.join(HERE, 'orca_launch.py'))} {shlex.quote(prefs)} /dev/tty"
        self.spawn(["script", "-qfc", command, self.log_path], "script.log")
        wait_until("Orca's first words", lambda: self.new_lines_waiting(), 60)
        self.listen()

    def probe(self):
        """Orca must be heard reading a plain dialog, or nothing it says of the program means much."""
        zenity = self.spawn(["zenity", "--question", "--title=Probe", "--text=Is this read?"], "zenity.log")
        heard = []
        end = time.monotonic() + 30
        while time.monotonic() < end and not any(PROBE_WORDS in line for line in heard):
            heard += self.listen(first_word=1.0, settle=0.3)
        if not any(PROBE_WORDS in line for line in heard):
            raise SessionError(f"Orca did not read the probe dialog; it said {heard}")
        self.probe_said = [line for line in heard if PROBE_WORDS in line]
        self.stop(zenity)
        self.listen(first_word=1.0)

    def start_program(self, program, fake_start, *arguments):
        """Starts program on a wall clock that reads fake_start ("YYYY-MM-DD hh:mm:ss") and then
        runs at real speed; returns what Orca said as its window came up."""
        self.set_clock(datetime.datetime.strptime(fake_start, "%Y-%m-%d %H:%M:%S"))
        library = next(iter(glob.glob("/usr/lib/*/faketime/libfaketime.so.1")), None)
        if library is None:
            raise SessionError("libfaketime is not installed")
        # The rows count elapsed time, which must move with the faked clock for a row to expire.
        elapsed = os.environ.get("FAKED_ELAPSED", os.path.join(HERE, "..", "..", "build", "tests",
                                                               "libfaked-elapsed.so"))
        if not os.path.isfile(elapsed):
            raise SessionError(f"the faked elapsed time ({elapsed}) is not built")
        env = dict(self.env, LD_PRELOAD=f"{elapsed}:{library}", FAKETIME_TIMESTAMP_FILE=self.clock_file, FAKETIME_NO_CACHE="1",
                   DONT_FAKE_MONOTONIC="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.program = self.spawn([program, *arguments], "program.log", env=env)
        self.wait_for_window("Varnock")
        return self.listen(first_word=15.0)

    def wait_for_window(self, title, seconds=20):
        found = self.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
                         seconds=seconds)
        if found.returncode != 0 or not found.stdout.strip():
            raise SessionError(f"no window {title!r} appeared")
        return found.stdout.split()[0]

    def past_alarm_guard(self):
        """Waits until a key on the alarm dialog just opened or rewritten counts (session.py's)."""
        self.run(["/usr/bin/python3", os.path.join(SESSION_TOOLS, "session.py"), "past-alarm-guard"])

    def window_shown(self, title):
        found = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"])
        return bool(found.stdout.strip())

    def program_output(self):
        with open(os.path.join(self.dir, "program.log"), errors="replace") as f:
            return f.read()

    def stop(self, process):
        """Ends process and everything it started, by their ids: TERM, then KILL after 5 s."""
        if process.poll() is None:
            family = family_of(process.pid)
        else:
            family = []
        for pid in family:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass
        end = time.monotonic() + 5
        for pid in family:
            while os.path.exists(f"/proc/{pid}") and time.monotonic() < end:
                if self.reaped(pid):
                    break
                time.sleep(0.05)
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        process.poll()
        if process in self.processes:
            self.processes.remove(process)

    @staticmethod
    def reaped(pid):
        try:
            with open(f"/proc/{pid}/stat") as f:
                return f.read().rsplit(")", 1)[1].split()[0] == "Z"
        except OSError:
            return True

    def close(self):
        if self.dir is None:
            return
        while self.processes:
            self.stop(self.processes[-1])
        if os.environ.get("VARNOCK_ORCA_KEEP"):
            print(f"the session's logs are kept in {self.dir}", file=sys.stderr)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
        self.dir = None

    # --- the clock -------------------------------------------------------------------------

    def set_clock(self, moment):
        with open(self.clock_file + ".new", "w") as f:
            f.write(moment.strftime("@%Y-%m-%d %H:%M:%S\n"))
        os.replace(self.clock_file + ".new", self.clock_file)
        self.fake_moment, self.fake_written = moment, time.monotonic()

    def now(self):
        """The program's wall clock, as the session moved it."""
        return self.fake_moment + datetime.timedelta(seconds=time.monotonic() - self.fake_written)

    def advance_clock(self, seconds):
        self.set_clock(self.now() + datetime.timedelta(seconds=seconds))

    # --- what Orca says --------------------------------------------------------------------

    def read_new_lines(self):
        """The complete lines that arrived in Orca's log since the last read."""
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self.log_offset)
                data = f.read()
        except FileNotFoundError:
            return []
        complete = data.rfind(b"\n") + 1
        self.log_offset += complete
        return data[:complete].decode(errors="replace").replace("\r", "").splitlines()

    def new_lines_waiting(self):
        try:
            return os.path.getsize(self.log_path) > self.log_offset and self.peek_speech()
        except FileNotFoundError:
            return False

    def peek_speech(self):
        with open(self.log_path, "rb") as f:
            f.seek(self.log_offset)
            return b"SPEECH OUTPUT:" in f.read()

    def listen(self, first_word=None, settle=None, longest=30.0):
        """What Orca says from now on: waits up to first_word seconds for it to begin, then until it
        has been quiet for settle seconds (and never longer than longest); [] if it said nothing."""
        first_word = self.first_word if first_word is None else first_word
        settle = self.settle if settle is None else settle
        started = time.monotonic()
        last_word = None
        said = []
        while True:
            now = time.monotonic()
            for line in self.read_new_lines():
                match = SPEECH.search(line)
                if match:
                    said.append(match.group(2).strip())
                    last_word = now
            if last_word is None and now - started >= first_word:
                return said
            if last_word is not None and (now - last_word >= settle or now - started >= longest):
                return said
            time.sleep(0.05)

    def key(self, *keys, **listening):
        """Presses the keys (xdotool names: Tab, space, shift+Tab, Up...) one after the other on
        whatever has the focus; returns what Orca said after them."""
        self.late = [m.group(2).strip() for m in map(SPEECH.search, self.read_new_lines()) if m]
        subprocess.run(["xdotool", "key", "--delay", "60", *keys], env=self.env, check=True, timeout=20)
        return self.listen(**listening)
