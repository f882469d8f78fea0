#!/usr/bin/env python3
"""Flash game benchmark: the demo game's movie in the launcher's game window, next to the
same movie with the same emulator in Debian's Chromium, in one run. Numbers are reported,
never asserted; the exit status only says whether the benchmark itself could run.

Usage: bench/flash_game_bench.py [--runs N] [--play SECONDS] [--settle SECONDS] [BUILD]
  BUILD        an already built folder (default build/); nothing is built here. It must hold
               src/gamelogin (built by scripts/build, so that its hosts are the simulator's)
               and tools/operator-sim/operator-sim with the game movie beside it.
  --runs N     measured runs of each side, alternating (default 3; medians are shown)
  --play S     length of the play window (default 30)
  --settle S   wait between the movie's first frame and the play window (default 3)
  FLASH_BENCH_KEEP=1  keep the work folder (every run's output) and print its path

The two sides, each run with private HOME, TMPDIR and XDG folders on a private Xvfb display,
against the operator simulator (with its reports on) in a network namespace of its own with
only a loopback device, so Chromium reaches nothing outside and the fixed ports are ours,
and each program under a session bus of its own that ends with it:
  launcher   a copy named quorixlogin, "noupdate=1"; the simulator logs in and opens zone 12,
             and the launcher's game window loads the game page
  Chromium   the same game page address on its command line, in a window of the launcher's
             game window's place and size; the emulator files the program carries (the
             package's loader, core and WebAssembly) come from an unpacked extension that
             puts the loader into every page and frame at document start in the page's own
             world, with the launcher's configuration and the renderer it reported using
Measured:
  first frame  from the arrival of the game page's request at the simulator to the arrival of
               the movie's first-frame report (both seen by the same reader of the
               simulator's request log, so start-up before the page's request is not in it)
  memory       VmHWM (peak RSS) of the page's web process: of the program's web or renderer
               processes the one that used the most processor time; and the sum over the
               program's whole tree
  CPU          utime+stime over the play window: the page's process, the program's own
               process (the launcher's UI process, Chromium's browser process), and the
               whole tree
  frames       from the movie's own reports (every 30 frames: frames run, and frames due at
               its rate but not run since its first frame): the frame rate over the window
               and the frames dropped in it
One untimed warm-up run of each side comes first. A run whose movie reports no first frame
within 120 s is counted (the count is printed at the end), shown with the launcher's last
log lines, and made again, up to three times (then the run is left out of the medians).
"""

import argparse
import hashlib
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

LOGIN_PORT = 18417
GAME_TITLE = "4417-Qelmara-12区"
GAME_PAGE = (f"http://127.0.0.1:{LOGIN_PORT}/ravn/game/game_gameboot.php"
             "?zoneid=12&uid=bob&sign=demo&exeparam_showlogin=5")
PAGE_REQUEST = "GET /ravn/game/game_gameboot.php?"
FIRST_FRAME = "GET /ravn/report.gif?page=movie&n=1&ev=ready"
FRAMES_REPORT = "GET /ravn/report.gif?page=movie&"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# The emulator's settings as the launcher's page script gives them; the renderer is the one
# the launcher reports.
EMULATOR_CONFIG = {
    "autoplay": "on",
    "unmuteOverlay": "hidden",
    "splashScreen": False,
    "contextMenu": "off",
    "warnOnUnsupportedContent": False,
    "showSwfDownload": False,
    "logLevel": "error",
}


def in_private_network():
    """Re-runs this script in a network namespace with only loopback, where one can be made."""
    if os.environ.get("FLASH_BENCH_PRIVATE_NETWORK") or shutil.which("unshare") is None:
        return
    if subprocess.run(["unshare", "--net", "true"], stderr=subprocess.DEVNULL).returncode != 0:
        return
    os.environ["FLASH_BENCH_PRIVATE_NETWORK"] = "1"
    os.execvp("unshare", ["unshare", "--net", "sh", "-c",
                          'ip link set lo up && exec "$0" "$@"', sys.executable] + sys.argv)


class NoFirstFrame(RuntimeError):
    """The movie did not report its first frame in time."""


class SimLog:
    """The simulator's request lines, each with the moment it was read."""

    def __init__(self, process):
        self.lines = []
        self.lock = threading.Lock()
        self.ready = threading.Event()
        threading.Thread(target=self._read, args=(process.stdout,), daemon=True).start()

    def _read(self, stream):
        for raw in stream:
            now = time.monotonic()
            line = raw.decode("utf-8", "replace").rstrip("\n")
            if line.startswith("operator-sim listening"):
                self.ready.set()
            with self.lock:
                self.lines.append((now, line))

    def mark(self):
        with self.lock:
            return len(self.lines)

    def since(self, mark):
        with self.lock:
            return self.lines[mark:]

    def wait_for(self, mark, text, limit):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            for when, line in self.since(mark):
                if text in line:
                    return when
            time.sleep(0.005)
        raise NoFirstFrame(f"no first frame within {limit} s")


# ---- processes ------------------------------------------------------------------------------

def children_map():
    kids = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        kids.setdefault(ppid, []).append(int(entry))
    return kids


def tree(root):
    kids, found, todo = children_map(), [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(kids.get(pid, []))
    return found


def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return 0
    fields = stat[stat.rindex(")") + 2:].split()
    return int(fields[11]) + int(fields[12])


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def is_page_process(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            comm = f.read().strip()
        # Processes forked by Chromium's zygote rewrite their command line as one text.
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            cmdline = f.read()
    except OSError:
        return False
    return comm.startswith("WebKitWebProces") or b"--type=renderer" in cmdline


def page_process(root):
    pages = [pid for pid in tree(root) if is_page_process(pid)]
    if not pages:
        raise RuntimeError("no web process found")
    return max(pages, key=cpu_ticks)


def program_process(root):
    """The program itself (the launcher's UI process, Chromium's browser process): the child
    of its session bus's runner that is not the bus."""
    for pid in children_map().get(root, []):
        try:
            with open(f"/proc/{pid}/comm") as f:
                if f.read().strip() != "dbus-daemon":
                    return pid
        except OSError:
            continue
    raise RuntimeError("the program's process is gone")


def stop(process):
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


# ---- the two sides ------------------------------------------------------------------------

def fresh_env(folder, display):
    home = os.path.join(folder, "home")
    env = dict(os.environ, HOME=home, TMPDIR=os.path.join(folder, "tmp"), DISPLAY=display,
               XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"), NO_AT_BRIDGE="1")
    for key in ("HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
        os.makedirs(env[key], exist_ok=True)
    for key in ("http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"):
        env.pop(key, None)
    return env


def own_session_bus(command):
    """The command under a session bus of its own, which ends with it. Without one each run
    would start a bus through the display (D-Bus autolaunch), that bus would outlive the run,
    and every later run on the same display would find the stale one."""
    return ["dbus-run-session", "--"] + command


def start_launcher(build, folder, env):
    program = os.path.join(folder, "quorixlogin")
    shutil.copy(os.path.join(build, "src/gamelogin"), program)
    os.chmod(program, 0o755)
    out = open(os.path.join(folder, "output"), "wb")
    return subprocess.Popen(own_session_bus([program, "noupdate=1"]), env=env, stdout=out,
                            stderr=out, start_new_session=True)


def launcher_log(env):
    return os.path.join(env["TMPDIR"], f"gamelogin-{os.getuid()}",
                        "aa_updateself_4417zur_log.txt")


def extension_id(folder):
    """The id Chromium gives an unpacked extension: from the SHA-256 of its absolute path,
    the first 32 hex digits, each written as a letter from a to p."""
    digest = hashlib.sha256(os.path.realpath(folder).encode()).hexdigest()[:32]
    return "".join(chr(ord("a") + int(c, 16)) for c in digest)


def make_extension(source_dir, folder, renderer):
    package = os.path.join(source_dir, "node_modules/@ruffle-rs/ruffle")
    os.makedirs(folder)
    served = [n for n in os.listdir(package) if n.endswith((".js", ".wasm"))]
    for name in served:
        shutil.copy(os.path.join(package, name), folder)
    config = dict(EMULATOR_CONFIG, publicPath=f"chrome-extension://{extension_id(folder)}/",
                  preferredRenderer=renderer)
    with open(os.path.join(folder, "config.js"), "w") as f:
        f.write("window.RufflePlayer = window.RufflePlayer || {};\n"
                f"window.RufflePlayer.config = {json.dumps(config)};\n")
    manifest = {
        "manifest_version": 3, "name": "Flash emulator", "version": "1.0",
        "content_scripts": [{"matches": ["<all_urls>"], "js": ["config.js", "ruffle.js"],
                             "run_at": "document_start", "all_frames": True,
                             "world": "MAIN"}],
        "web_accessible_resources": [{"resources": served, "matches": ["<all_urls>"]}],
    }
    with open(os.path.join(folder, "manifest.json"), "w") as f:
        json.dump(manifest, f)


def start_chromium(extension, geometry, folder, env):
    x, y, width, height = geometry
    out = open(os.path.join(folder, "output"), "wb")
    return subprocess.Popen(own_session_bus([
        "chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--password-store=basic", "--autoplay-policy=no-user-gesture-required",
        f"--user-data-dir={os.path.join(folder, 'profile')}",
        f"--load-extension={extension}",
        "--disable-features=DisableLoadExtensionCommandLineSwitch",
        f"--window-position={x},{y}", f"--window-size={width},{height}",
        "--enable-logging=stderr", GAME_PAGE]), env=env, stdout=out, stderr=out,
        start_new_session=True)


def window_geometry(env, title):
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                         env=env, capture_output=True, text=True).stdout.split()
    if not ids:
        raise RuntimeError(f"no window titled {title}")
    shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", ids[-1]], env=env,
                           capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in shape.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def frames_report(line):
    query = urllib.parse.parse_qs(line.split("?", 1)[1].split()[0])
    if query.get("ev") != ["frames"]:
        return None
    return tuple(int(query[k][0]) for k in ("frames", "ms", "behind"))


def last_frames(sim, mark):
    found = None
    for _, line in sim.since(mark):
        if FRAMES_REPORT in line:
            found = frames_report(line) or found
    return found


def warm_up(start, sim):
    """An untimed start up to the movie's first frame; returns the running program."""
    mark = sim.mark()
    process = start()
    try:
        sim.wait_for(mark, FIRST_FRAME, 120)
    except BaseException:
        stop(process)
        raise
    return process


def reported_renderer(log_path):
    """The renderer named in the launcher's start-up line about its Flash player."""
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            if "flash player:" in line and "renderer " in line:
                return line.rsplit("renderer ", 1)[1].split()[0]
    raise RuntimeError("the launcher's log names no Flash player renderer")


def measure(start, sim, args):
    """One run of a side; returns its figures and the running program (still to be stopped)."""
    mark = sim.mark()
    process = start()
    try:
        frame_at = sim.wait_for(mark, FIRST_FRAME, 120)
        page_at = max(when for when, line in sim.since(mark)
                      if PAGE_REQUEST in line and when <= frame_at)
        time.sleep(args.settle)
        page = page_process(process.pid)
        own = program_process(process.pid)
        before = {pid: cpu_ticks(pid) for pid in tree(process.pid)}
        frames_before = last_frames(sim, mark)
        time.sleep(args.play)
        after_pids = tree(process.pid)
        tree_ticks = sum(cpu_ticks(pid) - before.get(pid, 0) for pid in after_pids)
        frames_after = last_frames(sim, mark)
        if frames_before is None or frames_after is None or frames_after == frames_before:
            raise RuntimeError("the movie reported no frames in the play window")
        figures = {
            "first_frame_ms": (frame_at - page_at) * 1000,
            "page_peak_mib": peak_kib(page) / 1024,
            "tree_peak_mib": sum(peak_kib(pid) for pid in after_pids) / 1024,
            "page_cpu_s": (cpu_ticks(page) - before.get(page, 0)) / CLOCK_TICKS,
            "tree_cpu_s": tree_ticks / CLOCK_TICKS,
            "own_cpu_s": (cpu_ticks(own) - before.get(own, 0)) / CLOCK_TICKS,
            "fps": ((frames_after[0] - frames_before[0]) * 1000
                    / max(1, frames_after[1] - frames_before[1])),
            # A player that falls behind and catches up again has dropped nothing.
            "dropped": max(0, frames_after[2] - frames_before[2]),
        }
    except BaseException:
        stop(process)
        raise
    return figures, process


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--play", type=float, default=30)
    parser.add_argument("--settle", type=float, default=3)
    parser.add_argument("build", nargs="?", default="build")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    source_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for path in ("src/gamelogin", "tools/operator-sim/operator-sim",
                 "tools/operator-sim/qelmara.swf"):
        if not os.path.exists(os.path.join(build, path)):
            sys.exit(f"flash_game_bench: {build}/{path} is missing; build first")
    for tool in ("chromium", "dbus-run-session", "Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            sys.exit(f"flash_game_bench: {tool} is not installed (scripts/setup installs it)")
    in_private_network()

    work = tempfile.mkdtemp(prefix="flash-game-bench.")
    cleanups = []
    try:
        display_file = os.path.join(work, "display")
        with open(display_file, "w") as fd:
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(fd.fileno()), "-screen", "0",
                                     "1600x1000x24", "-nolisten", "tcp", "-noreset"],
                                    pass_fds=(fd.fileno(),), stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cleanups.append(lambda: (xvfb.terminate(), xvfb.wait()))
        deadline = time.monotonic() + 30
        while not open(display_file).read().strip():
            if time.monotonic() > deadline:
                sys.exit("flash_game_bench: Xvfb did not start")
            time.sleep(0.05)
        display = ":" + open(display_file).read().split()[0]

        sim_process = subprocess.Popen(
            [os.path.join(build, "tools/operator-sim/operator-sim"), "--report-input",
             "--auto-login", "bob", "--auto-zone", "12"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
        cleanups.append(lambda: stop(sim_process))
        sim = SimLog(sim_process)
        if not sim.ready.wait(30):
            sys.exit("flash_game_bench: the simulator did not start (ports taken?)")

        counter = iter(range(1000))

        def folder(side):
            path = os.path.join(work, f"{next(counter):02d}-{side}")
            os.makedirs(path)
            return path

        failures = {"launcher": 0, "chromium": 0}

        def attempt(side, run):
            """Runs a side up to three times until its movie shows a first frame, and returns
            what the run returned, else None; a start without one is counted and its
            program's last log lines are shown."""
            for _ in range(3):
                path = folder(side)
                try:
                    return run(path)
                except NoFirstFrame as error:
                    failures[side] += 1
                    print(f"{side}: {error}; see {path}", flush=True)
                    log = launcher_log(fresh_env(path, display))
                    if os.path.exists(log):
                        with open(log, encoding="utf-8", errors="replace") as f:
                            print("".join(f.readlines()[-15:]), flush=True)
            return None

        def launcher_start(path):
            env = fresh_env(path, display)
            return lambda: start_launcher(build, path, env)

        # Warm-up: the launcher first, for the renderer it reports and its window's place.
        def launcher_warm_up(path):
            env = fresh_env(path, display)
            process = warm_up(lambda: start_launcher(build, path, env), sim)
            try:
                return window_geometry(env, GAME_TITLE), reported_renderer(launcher_log(env))
            finally:
                stop(process)

        warmed_up = attempt("launcher", launcher_warm_up)
        if warmed_up is None:
            sys.exit("flash_game_bench: the launcher showed no first frame in three starts")
        geometry, renderer = warmed_up
        extension = os.path.join(work, "extension")
        make_extension(source_dir, extension, renderer)

        def chromium_start(path):
            env = fresh_env(path, display)
            return lambda: start_chromium(extension, geometry, path, env)

        if attempt("chromium", lambda path: stop(warm_up(chromium_start(path), sim)) or True) is None:
            sys.exit("flash_game_bench: Chromium showed no first frame in three starts")

        def measured(start):
            def run(path):
                figures, process = measure(start(path), sim, args)
                stop(process)
                return figures
            return run

        engine_settings = " ".join(f"{k}={v}" for k, v in sorted(os.environ.items())
                                   if k.startswith("WEBKIT_"))
        print(f"flash_game_bench: {args.runs} runs each, {args.play:g} s of play, "
              f"renderer {renderer} on both sides, game window {geometry[2]}x{geometry[3]} "
              f"at {geometry[0]},{geometry[1]}, {engine_settings or 'no WEBKIT_ variables'}; "
              f"load average at start " + " ".join(f"{v:.2f}" for v in os.getloadavg()))
        results = {"launcher": [], "chromium": []}
        for run in range(args.runs):
            for side, start in (("launcher", launcher_start), ("chromium", chromium_start)):
                figures = attempt(side, measured(start))
                if figures is None:
                    print(f"run {run + 1} {side:8}  left out: three starts without a first frame")
                    continue
                results[side].append(figures)
                print(f"run {run + 1} {side:8}  first frame {figures['first_frame_ms']:6.0f} ms"
                      f"  page peak {figures['page_peak_mib']:5.0f} MiB"
                      f" (tree {figures['tree_peak_mib']:5.0f})"
                      f"  CPU page {figures['page_cpu_s']:5.2f} s"
                      f", program {figures['own_cpu_s']:5.2f} s"
                      f" (tree {figures['tree_cpu_s']:5.2f})"
                      f"  {figures['fps']:4.1f} fps, {figures['dropped']} dropped", flush=True)

        def median(side, key):
            return statistics.median(r[key] for r in results[side])

        if not results["launcher"] or not results["chromium"]:
            sys.exit("flash_game_bench: a side has no measured run")
        print("\nmedians                      launcher   chromium   target")
        rows = [
            ("first frame (ms)", "first_frame_ms", "%.0f",
             "at most +300 ms: %+.0f" % (median("launcher", "first_frame_ms")
                                         - median("chromium", "first_frame_ms"))),
            ("page process peak (MiB)", "page_peak_mib", "%.0f", ""),
            ("tree peak (MiB)", "tree_peak_mib", "%.0f", ""),
            ("page process CPU (s)", "page_cpu_s", "%.2f", ""),
            ("program process CPU (s)", "own_cpu_s", "%.2f", ""),
            ("tree CPU (s)", "tree_cpu_s", "%.2f",
             "at most 1.2x: %.2fx" % (median("launcher", "tree_cpu_s")
                                      / max(0.01, median("chromium", "tree_cpu_s")))),
            ("frames per second", "fps", "%.1f", ""),
            ("frames dropped", "dropped", "%.0f", "none at 30 fps"),
        ]
        for label, key, form, target in rows:
            print(f"{label:27}  {form % median('launcher', key):>9}  "
                  f"{form % median('chromium', key):>9}   {target}")
        print(f"runs without a first frame (warm-up included): launcher {failures['launcher']},"
              f" chromium {failures['chromium']}")
        print("load average at end " + " ".join(f"{v:.2f}" for v in os.getloadavg()))
    finally:
        for cleanup in reversed(cleanups):
            try:
                cleanup()
            except Exception as error:  # clean-up goes on; the run's result stands
                print(f"flash_game_bench: clean-up: {error}", file=sys.stderr)
        if os.environ.get("FLASH_BENCH_KEEP"):
            print(f"work folder kept: {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
