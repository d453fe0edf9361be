"""measure.py: starting a subject, reading its memory, CPU time and wakeups from /proc, and working a
launcher with the mouse, for the peer benchmark."""
import os
import pathlib
import signal
import subprocess
import time
from dataclasses import dataclass


@dataclass
class Running:
    process: subprocess.Popen
    exec_ns: int
    map_ns: int


class Tools:
    """The measuring programs built with the tree (bench/peers)."""

    def __init__(self, build: pathlib.Path):
        folder = build / "bench/peers"
        self.exec_stamp = str(folder / "bench_exec_stamp")
        self.map_reporter = str(folder / "bench_map_reporter")
        self.click_stamp = str(folder / "bench_click_stamp")


def start(tools: Tools, subject, env: dict, work: pathlib.Path, log) -> Running:
    """Starts the subject once the map reporter watches, and waits for its first window to be mapped."""
    reporter = subprocess.Popen([tools.map_reporter, "20"], stdout=subprocess.PIPE, text=True, env=env)
    if reporter.stdout.readline().strip() != "ready":
        reporter.kill()
        raise RuntimeError("the map reporter could not watch the X server")
    stamp = work / "exec.ns"
    stamp.unlink(missing_ok=True)
    process = subprocess.Popen([tools.exec_stamp, str(stamp)] + subject.argv, cwd=subject.cwd, env=env,
                               stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    try:
        line, _ = reporter.communicate(timeout=25)
    except subprocess.TimeoutExpired:
        reporter.kill()
        line = ""
    fields = line.split()
    if reporter.returncode != 0 or len(fields) < 2 or fields[0] != "mapped":
        stop(process)
        raise RuntimeError(f"{subject.name} mapped no window within 20 s (see {log.name})")
    exec_ns = int(stamp.read_text())
    return Running(process, exec_ns, int(fields[1]))


def stop(process: subprocess.Popen):
    """Ends a subject: TERM, then KILL if it is still there after three seconds."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def memory_kb(pid: int) -> dict:
    """Rss and Pss of the whole process, in kB, from /proc/PID/smaps_rollup."""
    values = {}
    for line in pathlib.Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
        key, _, rest = line.partition(":")
        if key in ("Rss", "Pss"):
            values[key] = int(rest.split()[0])
    return values


def thread_names(pid: int) -> list:
    names = []
    for task in sorted(os.listdir(f"/proc/{pid}/task"), key=int):
        try:
            names.append(pathlib.Path(f"/proc/{pid}/task/{task}/comm").read_text().strip())
        except FileNotFoundError:
            pass
    return names


def activity(pid: int) -> dict:
    """Per thread: nanoseconds on a CPU (schedstat, exact, where CPU ticks would round to 10 ms) and
    context switches, voluntary and not (each is one wakeup or one preemption)."""
    threads = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        base = pathlib.Path(f"/proc/{pid}/task/{task}")
        try:
            cpu_ns = int((base / "schedstat").read_text().split()[0])
            switches = 0
            for line in (base / "status").read_text().splitlines():
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    switches += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            continue
        threads[task] = (cpu_ns, switches)
    return threads


def idle_rates(before: dict, after: dict, seconds: float) -> tuple:
    """CPU milliseconds per minute and wakeups per second between two activity() readings. Threads born in
    between count from zero; threads that ended in between are lost (none of the subjects does that at
    rest)."""
    cpu_ns = sum(cpu - before.get(task, (0, 0))[0] for task, (cpu, _) in after.items())
    switches = sum(count - before.get(task, (0, 0))[1] for task, (_, count) in after.items())
    return cpu_ns / 1e6 * 60 / seconds, switches / seconds


def probe_starts(path: pathlib.Path) -> list:
    """The monotonic start times of the probe's complete records, oldest first."""
    if not path.exists():
        return []
    starts, current = [], None
    for line in path.read_text().splitlines():
        if line.startswith("monotonic_ns="):
            current = int(line.split("=", 1)[1])
        elif line == "end" and current is not None:
            starts.append(current)
            current = None
    return starts


def click_latency_ms(tools: Tools, subject, probe_out: pathlib.Path, env: dict, screen: tuple) -> float:
    """Clicks the subject's launcher and returns the time from the last release to the probe's start, less
    the subject's deliberate delay. Raises when nothing starts within 5 s."""
    before = len(probe_starts(probe_out))
    x, y = subject.click_point(*screen)
    result = subprocess.run([tools.click_stamp, str(x), str(y), str(subject.clicks)],
                            env=env, capture_output=True, text=True, check=True)
    released = int(result.stdout.strip())
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        starts = probe_starts(probe_out)
        if len(starts) > before:
            return (starts[before] - released) / 1e6 - subject.deliberate_delay_ms
        time.sleep(0.01)
    raise RuntimeError(f"a click on {subject.name} at {x},{y} started nothing within 5 s")


def park_pointer(tools: Tools, env: dict):
    """Moves the pointer to the top left corner, over no subject, so that nothing hovers at rest."""
    subprocess.run([tools.click_stamp, "8", "8", "0"], env=env, capture_output=True, check=True)
