"""subjects.py: the programs the peer benchmark measures, and the files each needs to show 15 launchers.

Every subject gets the same 15 icons (48 x 48, drawn here with ImageMagick: PNG for the peers, the same
pictures as real ICO files for MastlineBeta and the Qt program) and every launcher starts the same probe
program, which records the monotonic time at which it began."""
import os
import pathlib
import subprocess
from dataclasses import dataclass, field

ICONS = 15
BUTTON = 64


@dataclass
class Subject:
    name: str
    argv: list
    cwd: str
    # How a launcher is worked: clicks (2 for a double click, 0 for none) at a point given the screen
    # size, and the time the subject waits on purpose before it starts the program (the flash).
    clicks: int = 0
    click_point: object = None
    deliberate_delay_ms: float = 0.0
    env: dict = field(default_factory=dict)


def make_icons(folder: pathlib.Path):
    """Draws 15 distinct 48 x 48 icons with transparency, each as PNG and as a 32-bit ICO."""
    folder.mkdir(parents=True, exist_ok=True)
    for number in range(1, ICONS + 1):
        hue = number * 24
        png = folder / f"icon{number:02d}.png"
        subprocess.run(
            ["convert", "-size", "48x48", "xc:none",
             "-fill", f"hsl({hue},70%,45%)", "-draw", "roundrectangle 2,2 45,45 9,9",
             "-fill", f"hsl({hue},60%,85%)", "-draw", f"circle 24,24 24,{8 + number % 6}", str(png)],
            check=True)
        subprocess.run(["convert", str(png), str(folder / f"icon{number:02d}.ico")], check=True)


def write_mastline_settings(folder: pathlib.Path, icons: pathlib.Path, probe: str):
    """A settings file of 15 entries, full-length, Metal texture, CR LF line ends."""
    folder.mkdir(parents=True, exist_ok=True)
    lines = ["*VERSION 2*", "*TEXTURE*", "Metal", "*NUMENTRIES*", str(ICONS), "*STARTUPSTATE*", "0",
             "*YOURIQ*", "0", "*Begin*"]
    for number in range(1, ICONS + 1):
        lines += [str(number), f"Probe {number}", str(icons / f"icon{number:02d}.ico"), probe]
    (folder / "mastline.ini").write_bytes("".join(line + "\r\n" for line in lines).encode())


def write_desktop_entries(folder: pathlib.Path, icons: pathlib.Path, probe: str):
    folder.mkdir(parents=True, exist_ok=True)
    for number in range(1, ICONS + 1):
        (folder / f"probe{number:02d}.desktop").write_text(
            "[Desktop Entry]\nType=Application\n"
            f"Name=Probe {number}\nExec={probe}\nIcon={icons / f'icon{number:02d}.png'}\n")


# wbar's own options: vertical at the right edge, 48-pixel icons 16 apart (a 64-pixel pitch as the bar's),
# a single click starts; the rest is wbar's default look (zoom, font for the labels).
WBAR_OPTIONS = ["--vbar", "--pos", "right", "--isize", "48", "--idist", "16", "--dblclk", "0"]


def write_wbar_config(path: pathlib.Path, icons: pathlib.Path, probe: str):
    blocks = ["i: /usr/share/pixmaps/wbar/dock.png\nc: wbar " + " ".join(WBAR_OPTIONS) +
              "\nt: /usr/share/fonts/truetype/dejavu/DejaVuSans/10\n"]
    for number in range(1, ICONS + 1):
        blocks.append(f"i: {icons / f'icon{number:02d}.png'}\nc: {probe}\nt: Probe {number}\n")
    path.write_text("\n".join(blocks))


def write_tint2_config(path: pathlib.Path, entries: pathlib.Path):
    lines = [
        "# A launcher-only panel of 15 items at the right edge, one 64-pixel column.",
        "panel_items = L",
        "panel_position = center right vertical",
        "panel_size = 100% 64",
        "panel_margin = 0 0",
        "panel_padding = 0 8 0",
        "panel_layer = top",
        "panel_dock = 0",
        "wm_menu = 0",
        "autohide = 0",
        "strut_policy = none",
        "launcher_padding = 0 8 16",
        "launcher_icon_size = 48",
        "launcher_tooltip = 1",
    ]
    lines += [f"launcher_item_app = {entries / f'probe{n:02d}.desktop'}" for n in range(1, ICONS + 1)]
    path.write_text("\n".join(lines) + "\n")


def write_plank_config(home: pathlib.Path, entries: pathlib.Path):
    """plank's dock items, and its settings in GLib's key-file settings backend (GSETTINGS_BACKEND=keyfile)
    so that no dconf service is involved: at the right edge, 48-pixel icons, never hidden."""
    launchers = home / ".config/plank/dock1/launchers"
    launchers.mkdir(parents=True, exist_ok=True)
    names = []
    for number in range(1, ICONS + 1):
        name = f"probe{number:02d}.dockitem"
        (launchers / name).write_text(
            f"[PlankDockItemPreferences]\nLauncher=file://{entries / f'probe{number:02d}.desktop'}\n")
        names.append(f"'{name}'")
    settings = home / ".config/glib-2.0/settings"
    settings.mkdir(parents=True, exist_ok=True)
    (settings / "keyfile").write_text(
        "[net/launchpad/plank/docks/dock1]\n"
        "position='right'\n"
        f"dock-items=[{', '.join(names)}]\n"
        "icon-size=48\n"
        "hide-mode='none'\n")


def prepare(work: pathlib.Path, build: pathlib.Path) -> list:
    """Writes every subject's files under work and returns the subjects in their table order."""
    probe = str(build / "tests/support/mastline_probe_program")
    peers = build / "bench/peers"
    icons = work / "icons"
    entries = work / "applications"
    make_icons(icons)
    write_mastline_settings(work / "mastline", icons, probe)
    write_desktop_entries(entries, icons, probe)
    write_wbar_config(work / "wbar.cfg", icons, probe)
    write_tint2_config(work / "tint2rc", entries)
    write_plank_config(work / "home", entries)

    def bar_button(width, height):
        # The first user button: below the logo and the clock, in the column at the right edge.
        return width - BUTTON // 2, 2 * BUTTON + BUTTON // 2

    def middle_of_edge(width, height):
        return width - BUTTON // 2, height // 2

    here = str(work)
    return [
        Subject("MastlineBeta", [str(build / "bar/MastlineBeta")], str(work / "mastline"), 2, bar_button,
                300.0),
        Subject("Qt program", [str(peers / "bench_qt_bar_shape"), str(icons), probe], here, 2, bar_button),
        Subject("xcb clock", [str(peers / "bench_xcb_clock"), probe], here, 2, bar_button),
        Subject("lower bound", [str(peers / "bench_xcb_lower_bound")], here),
        Subject("wbar", ["wbar", "--config", str(work / "wbar.cfg")] + WBAR_OPTIONS, here, 1,
                middle_of_edge),
        Subject("tint2", ["tint2", "-c", str(work / "tint2rc")], here, 1, middle_of_edge),
        Subject("plank", ["plank"], here, 1, middle_of_edge),
    ]


def variant(mastline: Subject, name: str, program: str) -> Subject:
    """Another build of MastlineBeta, measured the same way on the same settings file."""
    return Subject(name, [str(pathlib.Path(program).resolve())], mastline.cwd, mastline.clicks,
                   mastline.click_point, mastline.deliberate_delay_ms)


def session_environment(work: pathlib.Path, display: str) -> dict:
    """What a desktop session gives every program, the same for all subjects (no variable of ours)."""
    runtime = work / "runtime"
    runtime.mkdir(mode=0o700, exist_ok=True)
    home = work / "home"
    return {
        "DISPLAY": display,
        "HOME": str(home),
        "XDG_RUNTIME_DIR": str(runtime),
        "XDG_CONFIG_HOME": str(home / ".config"),
        "XDG_CACHE_HOME": str(home / ".cache"),
        "PATH": "/usr/local/bin:/usr/bin:/bin",
        "LANG": os.environ.get("LANG", "C.UTF-8"),
        "XDG_SESSION_TYPE": "x11",
        "GSETTINGS_BACKEND": "keyfile",
    }
