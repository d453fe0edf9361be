"""peers.py: the peer benchmark's runner, on the X server named by DISPLAY (bench/peers/run gives it a
private Xvfb). Each run has two phases, the subjects in a new order each run (the same orders every time),
so that none is always first or always follows the same one:

1. alone: each subject in turn is started with nothing else of the benchmark running; the time from its
   exec to the first map of its window, then Rss and Pss 5 s after the exec; then one of its launchers is
   clicked (a double click for the bars that ask for one) and the time from the release to the started
   probe's first instruction is taken; then it is ended. Alone, no other window covers it (wbar keeps
   itself below every other window, so it could not be clicked in company). Then each is started and
   ended again a few times, for more samples of the first map, which varies most from start to start;
2. together: all are started, left 3 s to settle, then their CPU time and context switches are read over
   the idle period;
3. blanked: the subjects measured with the screen saver on (MastlineBeta on a settings folder of its own)
   are started, left to settle, the server's screen saver is started (xset s activate), and they are read
   over an idle period of the same length; then the saver is ended (xset s reset).

The idle period is shared so that a run of 10 with 60 s of idle stays within 25 minutes; the subjects draw
in separate windows and do not wake one another at rest, and each is read from its own /proc entries."""
import argparse
import collections
import csv
import datetime
import os
import pathlib
import platform
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import measure
import report
import subjects as subject_files
import wayland

SETTLE_S = 3.0
MEMORY_AFTER_S = 5.0
# Starts per subject and run that only time the first map, besides the one measured in full.
EXTRA_STARTS = 2
# Between a new session bus (and the end of the previous subject) and the start being timed.
QUIET_BEFORE_START_S = 1.0
ORDER_SEED = 15
# A burst in the busy settings folder: this many other files made, written, renamed and removed at once.
BURST_FILES = 20


def parse_arguments():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="MastlineBeta against its peers")
    parser.add_argument("--build", required=True, help="the build directory (Release)")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--idle", type=float, default=30.0, help="seconds of idle measured per run")
    parser.add_argument("--only", default="", help="comma-separated subject names, for a quick look")
    parser.add_argument("--variant", action="append", default=[], metavar="NAME=PROGRAM",
                        help="another build of MastlineBeta measured beside it, e.g. with a change tried")
    parser.add_argument("--out", default=str(here / "results.md"))
    parser.add_argument("--keep", action="store_true", help="keep the work directory and its logs")
    return parser.parse_args()


def set_desktop_properties(env: dict):
    """The root window properties a window manager publishes for its desktops. No window manager runs (it
    would reparent, decorate and delay the maps being measured), but tint2 waits up to 15 s for these."""
    for name, value in (("_NET_NUMBER_OF_DESKTOPS", "1"), ("_NET_CURRENT_DESKTOP", "0")):
        subprocess.run(["xprop", "-root", "-f", name, "32c", "-set", name, value], env=env, check=True)


class SessionBus:
    """A private session bus, as every desktop session has: toolkits connect to it at start, and it starts
    the services they ask for (plank: the accessibility bus and bamfdaemon). Each start measured alone gets
    a fresh one, since those services, once running, watch every new window and slow the next subject's
    start (MastlineBeta's by half); ending the bus ends them."""

    def __init__(self, env: dict, log: pathlib.Path):
        with open(log, "a") as errors:
            self.process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                            stdout=subprocess.PIPE, stderr=errors, text=True, env=env)
        self.env = dict(env, DBUS_SESSION_BUS_ADDRESS=self.process.stdout.readline().strip())

    def __enter__(self):
        return self

    def __exit__(self, *_):
        services = descendants(self.process.pid)
        self.process.terminate()
        self.process.wait()
        # They leave once their bus has gone; whatever is still there after 2 s is ended.
        deadline = time.monotonic() + 2
        while services and time.monotonic() < deadline:
            services = [pid for pid in services if alive(pid)]
            time.sleep(0.05)
        for pid in services:
            os.kill(pid, signal.SIGKILL)


def descendants(pid: int) -> list:
    """The processes below pid, from the parent links in /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                stat = pathlib.Path(f"/proc/{entry}/stat").read_text()
            except OSError:
                continue
            parents[int(entry)] = int(stat.rsplit(")", 1)[1].split()[1])
    found, frontier = [], [pid]
    while frontier:
        parent = frontier.pop()
        children = [child for child, of in parents.items() if of == parent]
        found += children
        frontier += children
    return found


def alive(pid: int) -> bool:
    """True while pid runs (a zombie has ended: it only waits for its parent to read its status)."""
    try:
        state = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except OSError:
        return False
    return state != "Z"


def screen_size(env: dict) -> tuple:
    output = subprocess.run(["xdpyinfo"], env=env, capture_output=True, text=True, check=True).stdout
    for line in output.splitlines():
        if "dimensions:" in line:
            width, height = line.split()[1].split("x")
            return int(width), int(height)
    raise RuntimeError("xdpyinfo shows no screen size")


def slug(name: str) -> str:
    return name.lower().replace(" ", "-")


class Bench:
    def __init__(self, arguments, work: pathlib.Path, env: dict):
        self.arguments = arguments
        self.work = work
        self.env = env
        self.tools = measure.Tools(pathlib.Path(arguments.build))
        self.screen = screen_size(env)
        self.samples = collections.defaultdict(lambda: collections.defaultdict(list))
        self.rows = []
        self.sway = None

    def probe_out(self, subject) -> pathlib.Path:
        return self.work / f"probe-{slug(subject.name)}.txt"

    def bus(self) -> SessionBus:
        return SessionBus(self.env, self.work / "logs" / "session-bus.log")

    def subject_env(self, subject, bus: SessionBus) -> dict:
        return dict(bus.env, MASTLINE_PROBE_OUT=str(self.probe_out(subject)))

    def start(self, subject, bus: SessionBus) -> measure.Running:
        with open(self.work / "logs" / f"{slug(subject.name)}.log", "a") as log:
            return measure.start(self.tools, subject, self.subject_env(subject, bus), self.work, log)

    def record(self, run: int, phase: str, subject, key: str, value: float):
        self.samples[subject.name][key].append(value)
        self.rows.append((run, phase, subject.name, key, value))

    def warm_up(self, subjects: list):
        """One start of each, not counted: fills the page cache and the subjects' own caches in HOME."""
        for subject in subjects:
            with self.bus() as bus:
                running = (self.start_wayland if subject.wayland else self.start)(subject, bus)
                time.sleep(1.0)
                measure.stop(running.process)

    def alone(self, run: int, order: list):
        order = [subject for subject in order if not subject.wayland]
        for subject in order:
            with self.bus() as bus:
                time.sleep(QUIET_BEFORE_START_S)
                self.alone_one(run, subject, bus)
        for subject in order * EXTRA_STARTS:
            with self.bus() as bus:
                time.sleep(QUIET_BEFORE_START_S)
                running = self.start(subject, bus)
                self.record(run, "alone", subject, "startup_ms", (running.map_ns - running.exec_ns) / 1e6)
                measure.stop(running.process)

    def alone_one(self, run: int, subject, bus: SessionBus):
        running = self.start(subject, bus)
        try:
            self.record(run, "alone", subject, "startup_ms", (running.map_ns - running.exec_ns) / 1e6)
            wait_s = (running.exec_ns + MEMORY_AFTER_S * 1e9 - time.monotonic_ns()) / 1e9
            time.sleep(max(wait_s, 0))
            memory = measure.memory_kb(running.process.pid)
            self.record(run, "alone", subject, "rss_mb", memory["Rss"] / 1024)
            self.record(run, "alone", subject, "pss_mb", memory["Pss"] / 1024)
            self.record(run, "alone", subject, "threads", len(measure.thread_names(running.process.pid)))
            if subject.clicks:
                latency = measure.click_latency_ms(self.tools, subject, self.probe_out(subject),
                                                   self.subject_env(subject, bus), self.screen)
                self.record(run, "alone", subject, "click_ms", latency)
        finally:
            measure.stop(running.process)

    def together(self, run: int, order: list):
        measure.park_pointer(self.tools, self.env)
        with self.bus() as bus:
            self.together_on(run, order, bus)

    def blanked(self, run: int, order: list):
        if not any(subject.blanked for subject in order):
            return
        measure.park_pointer(self.tools, self.env)
        with self.bus() as bus:
            self.together_on(run, [subject for subject in order if subject.blanked], bus, "blanked")

    def together_on(self, run: int, order: list, bus: SessionBus, phase: str = "together"):
        started = {}
        wanted = (lambda subject: subject.blanked) if phase == "blanked" else (lambda subject: subject.at_rest)
        if phase == "together":
            wanted = lambda subject: subject.at_rest and not subject.wayland  # noqa: E731
        busy = [pathlib.Path(subject.cwd) for subject in order if wanted(subject) and subject.busy_folder]
        writer = None
        try:
            for subject in (subject for subject in order if wanted(subject)):
                started[subject.name] = (subject, self.start(subject, bus))
            time.sleep(SETTLE_S)
            if phase == "blanked":
                subprocess.run(["xset", "s", "activate"], env=self.env, check=True)
            stop_writing = threading.Event()
            if busy:
                writer = threading.Thread(target=write_bursts, args=(busy, stop_writing), daemon=True)
            before = {name: measure.activity(r.process.pid) for name, (_, r) in started.items()}
            begun = time.monotonic()
            if writer:
                writer.start()
            time.sleep(self.arguments.idle)
            after = {name: measure.activity(r.process.pid) for name, (_, r) in started.items()}
            seconds = time.monotonic() - begun
            stop_writing.set()
            for name, (subject, _) in started.items():
                cpu, wakeups = measure.idle_rates(before[name], after[name], seconds)
                self.record(run, phase, subject, "cpu_ms_per_min", cpu)
                self.record(run, phase, subject, "wakeups_per_s", wakeups)
        finally:
            if writer and writer.is_alive():
                writer.join()
            if phase == "blanked":
                subprocess.run(["xset", "s", "reset"], env=self.env, check=True)
            for _, running in started.values():
                measure.stop(running.process)

    def start_wayland(self, subject, bus: SessionBus) -> measure.Running:
        with open(self.work / "logs" / f"{slug(subject.name)}.log", "a") as log:
            return wayland.start(pathlib.Path(self.arguments.build).resolve(), subject,
                                 self.sway.env(self.subject_env(subject, bus)), self.work, log)

    def wayland_phases(self, run: int, order: list):
        """The Wayland subjects on sway, each alone: first frame three times, memory at 5 s, then at rest
        over an idle period as long as the X server's."""
        order = [subject for subject in order if subject.wayland]
        if not order:
            return
        for subject in order:
            with self.bus() as bus:
                time.sleep(QUIET_BEFORE_START_S)
                running = self.start_wayland(subject, bus)
                try:
                    self.record(run, "wayland", subject, "startup_ms", (running.map_ns - running.exec_ns) / 1e6)
                    time.sleep(max((running.exec_ns + MEMORY_AFTER_S * 1e9 - time.monotonic_ns()) / 1e9, 0))
                    memory = measure.memory_kb(running.process.pid)
                    self.record(run, "wayland", subject, "rss_mb", memory["Rss"] / 1024)
                    self.record(run, "wayland", subject, "pss_mb", memory["Pss"] / 1024)
                    self.record(run, "wayland", subject, "threads", len(measure.thread_names(running.process.pid)))
                    # At rest alone: on one sway, each toplevel's and layer surface's repaint woke the others
                    # (four together: 14 to 27 wakeups a second each, against 7 alone).
                    before = measure.activity(running.process.pid)
                    begun = time.monotonic()
                    time.sleep(self.arguments.idle)
                    cpu, wakeups = measure.idle_rates(before, measure.activity(running.process.pid),
                                                      time.monotonic() - begun)
                    self.record(run, "wayland", subject, "cpu_ms_per_min", cpu)
                    self.record(run, "wayland", subject, "wakeups_per_s", wakeups)
                finally:
                    measure.stop(running.process)
        for subject in order * EXTRA_STARTS:
            with self.bus() as bus:
                time.sleep(QUIET_BEFORE_START_S)
                running = self.start_wayland(subject, bus)
                self.record(run, "wayland", subject, "startup_ms", (running.map_ns - running.exec_ns) / 1e6)
                measure.stop(running.process)

    def icon_lookup(self, run: int):
        """The theme icon lookups alone, in bench_icon_lookup: the file-system calls of the 15 first ones
        (bench/iconlookup/count-calls) and the median time of each repeated one (the slowest name's)."""
        build = pathlib.Path(self.arguments.build).resolve()
        program = str(build / "bench/iconlookup/bench_icon_lookup")
        script = pathlib.Path(__file__).resolve().parents[1] / "iconlookup/count-calls"
        counted = subprocess.run([str(script), program, subject_files.ICON_THEME], env=self.env,
                                 capture_output=True, text=True, check=True).stdout
        total = next(int(line.split()[1]) for line in counted.splitlines() if line.startswith("total"))
        self.record(run, "lookup", LOOKUP_SUBJECT, "fs_calls", total)
        timed = subprocess.run([program, "--repeat", subject_files.ICON_THEME], env=self.env,
                               capture_output=True, text=True, check=True).stdout
        medians = [float(line.split("median")[1].split()[0]) for line in timed.splitlines()
                   if line.startswith("repeated")]
        self.record(run, "lookup", LOOKUP_SUBJECT, "repeat_us", max(medians))

    def write_raw(self, path: pathlib.Path):
        with open(path, "w", newline="") as out:
            writer = csv.writer(out)
            writer.writerow(["run", "phase", "subject", "figure", "value"])
            writer.writerows(self.rows)


class LookupSubject:
    name = report.LOOKUP


LOOKUP_SUBJECT = LookupSubject()


def write_bursts(folders: list, stop: threading.Event):
    """Every few seconds, in each folder, a burst of other files: made, written, renamed, removed, as an
    editor's or a sync tool's would be; the bar's own settings file is left alone."""
    burst = 0
    while not stop.wait(report.BURST_EVERY_S if burst else 0.5):
        burst += 1
        for folder in folders:
            for number in range(BURST_FILES):
                other = folder / f"other-{burst}-{number}.txt"
                other.write_text("x" * 100)
                other.rename(other.with_suffix(".old"))
            for number in range(BURST_FILES):
                (folder / f"other-{burst}-{number}.old").unlink()


def versions() -> str:
    def package(name):
        result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], capture_output=True, text=True)
        return result.stdout or "?"
    return ", ".join(f"{name} {package(pkg)}" for name, pkg in
                     (("Qt", "libqt6widgets6"), ("wbar", "wbar"), ("tint2", "tint2"), ("plank", "plank"),
                      ("Xvfb", "xvfb")))


def cpu_model() -> str:
    for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            return line.split(":", 1)[1].strip()
    return platform.processor() or "?"


def header(arguments, screen: tuple, elapsed_s: float) -> list:
    return [
        "# MastlineBeta against its peers",
        "",
        f"Written by `bench/peers/run` on {datetime.date.today().isoformat()}: {arguments.runs} runs, "
        f"{arguments.idle:g} s of idle per run, a private Xvfb of {screen[0]} x {screen[1]} with no window "
        f"manager, {os.cpu_count()} CPUs ({cpu_model()}), Linux {platform.release()}; {versions()}. "
        f"The whole run took {elapsed_s / 60:.1f} minutes.",
        "",
        "exec to first map: from the exec of the subject to the MapNotify of its first top-level window, "
        f"{1 + EXTRA_STARTS} starts per run. "
        "RSS and PSS: /proc/PID/smaps_rollup 5 s after the exec, the subject alone. Idle CPU and wakeups: "
        "all threads' run time (schedstat) and context switches (voluntary and not) over the idle period. "
        "Release to child start: from the moment the last button release of the click was written to the "
        "X server to the first instruction of the started probe, less MastlineBeta's 300 ms flash; "
        "MastlineBeta, the Qt program and the xcb clock take a double click, the peers a single one.",
        "",
        "The Wayland subjects run on a private headless sway (pixman renderer, an output of 1280 x 1024, run "
        "as an unprivileged user), one at a time for the start, the memory and the idle period; "
        "their \"exec to first map\" is the exec to their first wl_surface.commit after a buffer's attach "
        "(bench_wayland_first_frame, preloaded into each). The Qt program floats at its own size there. "
        "The busy folder's idle period has a burst every "
        f"{report.BURST_EVERY_S:g} s of {BURST_FILES} other files made, written, renamed and removed in its "
        "settings folder. The theme icon lookup is bench_icon_lookup on the same 15 names, theme "
        f"{subject_files.ICON_THEME}: its file-system calls counted by bench/iconlookup/count-calls.",
    ]


def main():
    arguments = parse_arguments()
    started = time.monotonic()
    build = pathlib.Path(arguments.build).resolve()
    work = pathlib.Path(tempfile.mkdtemp(prefix="mastline-peers-"))
    everyone = subject_files.prepare(work, build)
    # Each variant on the 15 buttons and, for the goals that compare with it, on none.
    cases = [everyone[0]] + [s for s in everyone if s.name == report.NO_BUTTONS]
    everyone[1:1] = [subject_files.variant(case, subject_files.variant_name(name, case.name), program)
                     for name, program in (given.split("=", 1) for given in arguments.variant) for case in cases]
    env = subject_files.session_environment(work, os.environ["DISPLAY"])
    wanted = [name.strip() for name in arguments.only.split(",") if name.strip()]
    chosen = [s for s in everyone if not wanted or s.name in wanted]
    missing = [s.name for s in chosen if not shutil.which(s.argv[0])]
    if missing:
        sys.exit(f"peers: {', '.join(missing)} not found; run bench/peers/setup, then build the tree")
    set_desktop_properties(env)
    (work / "logs").mkdir(exist_ok=True)
    bench = Bench(arguments, work, env)
    try:
        if any(subject.wayland for subject in chosen):
            bench.sway = wayland.Sway(work / "logs" / "sway.log")
        print(f"peers: warming up {len(chosen)} subjects", flush=True)
        bench.warm_up(chosen)
        # A new order each run, the same for every run of the benchmark: in a fixed rotation each subject
        # always followed the same one, and a start measured after plank's was slower by a few ms.
        orders = random.Random(ORDER_SEED)
        for run in range(arguments.runs):
            order = orders.sample(chosen, len(chosen))
            bench.alone(run + 1, order)
            bench.together(run + 1, order)
            bench.blanked(run + 1, order)
            bench.wayland_phases(run + 1, order)
            if any(subject.name == report.THEME for subject in chosen):
                bench.icon_lookup(run + 1)
            print(f"peers: run {run + 1} of {arguments.runs} done after "
                  f"{(time.monotonic() - started) / 60:.1f} min", flush=True)
    except RuntimeError as error:
        sys.exit(f"peers: {error}; logs in {work / 'logs'}")
    finally:
        if bench.sway:
            bench.sway.close()
    out = pathlib.Path(arguments.out)
    text = report.markdown(bench.samples, [s.name for s in chosen],
                           header(arguments, bench.screen, time.monotonic() - started),
                           [report.MASTLINE] + [given.split("=", 1)[0] for given in arguments.variant])
    out.write_text(text)
    bench.write_raw(out.with_suffix(".csv"))
    print(text)
    print(f"peers: written to {out} and {out.with_suffix('.csv')}")
    if not arguments.keep:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print(f"peers: work directory kept in {work}")


if __name__ == "__main__":
    main()
