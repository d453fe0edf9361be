"""diagnose.py: why a subject costs what it costs, on the X server named by DISPLAY (bench/peers/diagnose
gives it a private Xvfb): the system calls of its start (strace -c), the libraries and plugins it has
mapped 5 s after the start, and, per thread, its CPU time and wakeups at rest."""
import argparse
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import measure
import peers
import subjects as subject_files


def parse_arguments():
    parser = argparse.ArgumentParser(description="where a subject's start-up and idle time go")
    parser.add_argument("--build", required=True)
    parser.add_argument("--subject", default="MastlineBeta")
    parser.add_argument("--idle", type=float, default=20.0)
    return parser.parse_args()


def per_thread(pid: int) -> dict:
    threads = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        base = pathlib.Path(f"/proc/{pid}/task/{task}")
        name = (base / "comm").read_text().strip()
        cpu_ns = int((base / "schedstat").read_text().split()[0])
        switches = sum(int(line.split()[1]) for line in (base / "status").read_text().splitlines()
                       if "ctxt_switches" in line)
        threads[task] = (name, cpu_ns, switches)
    return threads


def mapped_objects(pid: int) -> list:
    objects = set()
    for line in pathlib.Path(f"/proc/{pid}/maps").read_text().splitlines():
        fields = line.split()
        if len(fields) >= 6 and ".so" in fields[5]:
            objects.add(fields[5])
    return sorted(objects)


def startup_syscalls(subject, env: dict, work: pathlib.Path) -> str:
    """strace -f -c over the first 3 s: the start and two ticks."""
    if not shutil.which("strace"):
        return "strace is not installed (bench/peers/setup)"
    summary = work / "strace.txt"
    strace = subprocess.Popen(["strace", "-f", "-c", "-o", str(summary)] + subject.argv, cwd=subject.cwd,
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(3)
    # strace writes its summary when the program it runs ends.
    for pid in peers.descendants(strace.pid):
        os.kill(pid, signal.SIGTERM)
    try:
        strace.wait(timeout=5)
    except subprocess.TimeoutExpired:
        strace.kill()
        strace.wait()
    return summary.read_text() if summary.exists() else "strace wrote nothing"


def main():
    arguments = parse_arguments()
    build = pathlib.Path(arguments.build).resolve()
    work = pathlib.Path(tempfile.mkdtemp(prefix="mastline-diagnose-"))
    everyone = {s.name: s for s in subject_files.prepare(work, build)}
    if arguments.subject not in everyone:
        sys.exit(f"diagnose: no subject {arguments.subject!r}; one of {', '.join(everyone)}")
    subject = everyone[arguments.subject]
    if subject.wayland:
        sys.exit("diagnose: the Wayland subjects run under sway; bench/peers/run measures them")
    env = subject_files.session_environment(work, os.environ["DISPLAY"])
    env["MASTLINE_PROBE_OUT"] = str(work / "probe.txt")
    peers.set_desktop_properties(env)
    (work / "logs").mkdir()
    tools = measure.Tools(build)
    with peers.SessionBus(env, work / "logs" / "session-bus.log") as bus:
        diagnose(subject, bus.env, work, tools, arguments.idle)
    shutil.rmtree(work, ignore_errors=True)


def diagnose(subject, env: dict, work: pathlib.Path, tools, idle_s: float):
    print(f"== {subject.name}: system calls in the first 3 s (strace -f -c)")
    print(startup_syscalls(subject, env, work))
    measure.park_pointer(tools, env)
    with open(work / "logs" / "subject.log", "w") as log:
        running = measure.start(tools, subject, env, work, log)
    print(f"== exec to first map: {(running.map_ns - running.exec_ns) / 1e6:.1f} ms")
    time.sleep(max(0.0, (running.exec_ns + 5e9 - time.monotonic_ns()) / 1e9))
    pid = running.process.pid
    objects = mapped_objects(pid)
    plugins = [o for o in objects if "/plugins/" in o]
    print(f"== at 5 s: {len(objects)} shared objects mapped, {len(plugins)} of them Qt plugins:")
    for plugin in plugins:
        print(f"   {plugin}")
    print(f"== memory at 5 s: {measure.memory_kb(pid)} kB")
    before = per_thread(pid)
    begun = time.monotonic()
    time.sleep(idle_s)
    after = per_thread(pid)
    seconds = time.monotonic() - begun
    print(f"== at rest over {seconds:.0f} s, per thread:")
    for task, (name, cpu_ns, switches) in sorted(after.items(), key=lambda item: int(item[0])):
        cpu0, switches0 = before.get(task, (name, 0, 0))[1:]
        print(f"   {name:18s} {(cpu_ns - cpu0) / 1e6 * 60 / seconds:7.2f} ms/min "
              f"{(switches - switches0) / seconds:6.2f} wakeups/s")
    measure.stop(running.process)


if __name__ == "__main__":
    main()
