"""wayland.py: the peer benchmark's Wayland mode: a private headless sway (pixman, no input devices) run as
an unprivileged user, since sway refuses root, and the subjects started on it with a preload library that
stamps their first frame (bench_wayland_first_frame: the first wl_surface.commit after a buffer's attach).
The subjects themselves run as the benchmark's user and reach sway's socket by its absolute path."""
import os
import pathlib
import pwd
import shutil
import subprocess
import tempfile
import time

import measure

USER = "mastline-e2e"  # the unprivileged user of the Wayland end-to-end tests
SCREEN = (1280, 1024)  # as the private Xvfb's


def unprivileged_user() -> pwd.struct_passwd:
    try:
        return pwd.getpwnam(USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", USER],
                       check=True)
        return pwd.getpwnam(USER)


class Sway:
    """sway on one headless output of the X server's size, with no XWayland; windows float at the size they
    ask for, so that a toplevel of the bar's shape is not tiled to the whole output."""

    def __init__(self, log: pathlib.Path):
        user = unprivileged_user()
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="mastline-peers-sway-"))
        runtime = self.folder / "runtime"
        runtime.mkdir(mode=0o700)
        (self.folder / "sway.cfg").write_text(
            f"output HEADLESS-1 resolution {SCREEN[0]}x{SCREEN[1]} position 0 0\n"
            "xwayland disable\nfocus_follows_mouse no\n"
            "for_window [app_id=\".*\"] floating enable\nfor_window [title=\".*\"] floating enable\n")
        os.chmod(self.folder, 0o755)
        for path in (self.folder, runtime, self.folder / "sway.cfg"):
            os.chown(path, user.pw_uid, user.pw_gid)
        with open(log, "a") as errors:
            self.process = subprocess.Popen(
                ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups",
                 "env", "-i", "PATH=/usr/local/bin:/usr/bin:/bin", f"HOME={self.folder}",
                 f"XDG_RUNTIME_DIR={runtime}", "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
                 "WLR_LIBINPUT_NO_DEVICES=1", "sway", "-c", str(self.folder / "sway.cfg")],
                stdin=subprocess.DEVNULL, stdout=errors, stderr=errors)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            sockets = [p for p in runtime.glob("wayland-*") if not p.name.endswith(".lock")]
            if sockets and list(runtime.glob("sway-ipc.*.sock")):
                self.socket = str(sockets[0])
                self.ipc = str(next(runtime.glob("sway-ipc.*.sock")))
                return
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        self.close()
        raise RuntimeError(f"headless sway did not start (see {log.name})")

    def env(self, session: dict) -> dict:
        """The session's environment for a Wayland client of this sway: no DISPLAY."""
        env = {key: value for key, value in session.items() if key != "DISPLAY"}
        env.update(WAYLAND_DISPLAY=self.socket, XDG_SESSION_TYPE="wayland")
        return env

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def first_frame_library(build: pathlib.Path) -> str:
    return str(build / "bench/peers/libbench_wayland_first_frame.so")


def start(build: pathlib.Path, subject, env: dict, work: pathlib.Path, log) -> measure.Running:
    """Starts the subject on sway and waits for its first frame; Running.map_ns is that frame's commit."""
    stamp, frame = work / "exec.ns", work / "frame.ns"
    stamp.unlink(missing_ok=True)
    frame.unlink(missing_ok=True)
    env = dict(env, **subject.env, LD_PRELOAD=first_frame_library(build), BENCH_FIRST_FRAME_OUT=str(frame))
    process = subprocess.Popen([str(build / "bench/peers/bench_exec_stamp"), str(stamp)] + subject.argv,
                               cwd=subject.cwd, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if frame.exists() and frame.stat().st_size > 0:
            return measure.Running(process, int(stamp.read_text()), int(frame.read_text()))
        if process.poll() is not None:
            break
        time.sleep(0.002)
    measure.stop(process)
    raise RuntimeError(f"{subject.name} showed no frame on sway within 20 s (see {log.name})")
