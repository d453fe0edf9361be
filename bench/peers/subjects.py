"""subjects.py: the programs the peer benchmark measures, and the files each needs to show 15 launchers.

Every subject gets the same 15 icons (48 x 48, drawn here with ImageMagick): PNG for the peers; for
MastlineBeta and the Qt program a mix of real ICO, PNG and SVG files, five of each. MastlineBeta is also
measured with no buttons, with 15 icons of 1 MiB PNG files and with 15 hostile icon files. Every launcher
starts the same probe program, which records the monotonic time at which it began."""
import colorsys
import os
import pathlib
import shutil
import struct
import subprocess
import zlib
from dataclasses import dataclass, field

ICONS = 15
BUTTON = 64
# The subjects that are MastlineBeta on other settings: only their start and memory are measured.
from report import (BIG_PNGS, BUSY, HOSTILE, MASTLINE, NO_BUTTONS, QT_WAYLAND, QT_WAYLAND_SHM, SAVER, THEME, TUCKED,
                    WAYLAND, WAYLAND_SHM)

# Theme icon names, the same as bench/iconlookup's: hicolor's, Adwaita's, the pixmaps', and three misses.
THEME_ICON_NAMES = [
    "gvim", "plank", "tint2", "org.xfce.xfwm4", "openjdk-17",
    "folder", "user-trash", "text-x-generic", "utilities-terminal", "edit-copy",
    "debian-logo", "gvim.png", "no-such-icon", "missing-app", "another-missing-one",
]
# The session's icon theme (GTK's setting, which the bar reads); it inherits hicolor.
ICON_THEME = "Adwaita"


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
    at_rest: bool = True  # measured in the shared idle period
    blanked: bool = False  # measured in an idle period of its own, with the X server's screen saver on
    busy_folder: bool = False  # its settings folder gets bursts of other files during the idle period
    wayland: bool = False  # measured under headless sway, not on the X server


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
        (folder / f"icon{number:02d}.svg").write_text(svg_icon(hue, number))


def svg_icon(hue: int, number: int) -> str:
    """The same picture as the PNG, as SVG (SVG Tiny has no hsl colours)."""
    def colour(lightness, saturation):
        red, green, blue = colorsys.hls_to_rgb(hue / 360, lightness, saturation)
        return f"#{round(red * 255):02x}{round(green * 255):02x}{round(blue * 255):02x}"
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">'
            f'<rect x="2" y="2" width="43" height="43" rx="9" fill="{colour(0.45, 0.7)}"/>'
            f'<circle cx="24" cy="24" r="{16 - number % 6}" fill="{colour(0.85, 0.6)}"/></svg>\n')


def mixed_icon(icons: pathlib.Path, number: int) -> pathlib.Path:
    """Icons 1 to 5 as ICO files, 6 to 10 as PNG, 11 to 15 as SVG."""
    return icons / f"icon{number:02d}.{('ico', 'png', 'svg')[(number - 1) // 5]}"


def write_png(path: pathlib.Path, width: int, height: int, rows: bytes, level: int = 6):
    """A PNG of 8-bit RGBA from its filtered rows, as they are, whatever they hold."""
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, level)) +
                     chunk(b"IEND", b""))


def noise_png(path: pathlib.Path, side: int):
    """Random pixels, which do not compress: a file of about side x side x 4 bytes."""
    rows = b"".join(b"\0" + os.urandom(side * 4) for _ in range(side))
    write_png(path, side, side, rows, level=1)


def make_big_pngs(folder: pathlib.Path):
    """15 PNG icons of 512 x 512 random pixels, each a file of just over 1 MiB."""
    folder.mkdir(parents=True, exist_ok=True)
    for number in range(1, ICONS + 1):
        noise_png(folder / f"big{number:02d}.png", 512)


def make_hostile_icons(folder: pathlib.Path) -> list:
    """15 icon files that would stall or swell a careless loader: PNGs whose 16 x 16 header hides data
    that inflates to 2 GiB, PNGs that declare 65535 x 65535, SVGs of 800,000 path segments, 16 MiB PNGs.
    Returns their paths, the kinds interleaved so that every part of the bar meets each."""
    folder.mkdir(parents=True, exist_ok=True)
    bomb = folder / "inflates-2GiB.png"
    deflate = zlib.compressobj(9)
    zeros = bytes(1 << 20)
    data = b"".join(deflate.compress(zeros) for _ in range(2048)) + deflate.flush()
    def chunk(kind: bytes, payload: bytes) -> bytes:
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))
    bomb.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", data) + chunk(b"IEND", b""))
    huge = folder / "declares-65535.png"
    write_png(huge, 65535, 65535, b"\0" * 1024)
    segments = folder / "800000-segments.svg"
    path = "M0 0" + "".join(f" L{i % 48} {(i * 7) % 48}" for i in range(800000))
    segments.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">'
                        f'<path d="{path}" stroke="black" fill="none"/></svg>\n')
    large = folder / "16MiB.png"
    noise_png(large, 2048)
    kinds = [bomb, huge, segments, large]
    paths = []
    for number in range(ICONS):
        source = kinds[number % len(kinds)]
        copy = folder / f"hostile{number + 1:02d}{source.suffix}"
        shutil.copyfile(source, copy)
        paths.append(copy)
    return paths


def write_mastline_settings(folder: pathlib.Path, icons: list, probe: str, tucked: bool = False):
    """A settings file of an entry per icon, full-length (or tucked away), Metal texture, CR LF line ends."""
    folder.mkdir(parents=True, exist_ok=True)
    lines = ["*VERSION 2*", "*TEXTURE*", "Metal", "*NUMENTRIES*", str(len(icons)), "*STARTUPSTATE*",
             "1" if tucked else "0",
             "*YOURIQ*", "0", "*Begin*"]
    for number, icon in enumerate(icons, 1):
        lines += [str(number), f"Probe {number}", str(icon), probe]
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
    mixed = [mixed_icon(icons, number) for number in range(1, ICONS + 1)]
    write_mastline_settings(work / "mastline", mixed, probe)
    write_mastline_settings(work / "mastline-tucked", mixed, probe, tucked=True)
    write_mastline_settings(work / "mastline-saver", mixed, probe)
    write_mastline_settings(work / "mastline-none", [], probe)
    make_big_pngs(work / "big")
    write_mastline_settings(work / "mastline-big", sorted((work / "big").iterdir()), probe)
    write_mastline_settings(work / "mastline-hostile", make_hostile_icons(work / "hostile"), probe)
    write_desktop_entries(entries, icons, probe)
    write_wbar_config(work / "wbar.cfg", icons, probe)
    write_tint2_config(work / "tint2rc", entries)
    write_plank_config(work / "home", entries)
    write_mastline_settings(work / "mastline-theme", THEME_ICON_NAMES, probe)
    write_mastline_settings(work / "mastline-busy", mixed, probe)
    write_mastline_settings(work / "mastline-wayland", mixed, probe)
    write_mastline_settings(work / "mastline-wayland-shm", mixed, probe)
    gtk = work / "home/.config/gtk-3.0"
    gtk.mkdir(parents=True, exist_ok=True)
    (gtk / "settings.ini").write_text(f"[Settings]\ngtk-icon-theme-name={ICON_THEME}\n")

    def bar_button(width, height):
        # The first user button: below the logo and the clock, in the column at the right edge.
        return width - BUTTON // 2, 2 * BUTTON + BUTTON // 2

    def middle_of_edge(width, height):
        return width - BUTTON // 2, height // 2

    here = str(work)
    bar = str(build / "bar/MastlineBeta")
    return [
        Subject("MastlineBeta", [bar], str(work / "mastline"), 2, bar_button, 300.0),
        Subject(NO_BUTTONS, [bar], str(work / "mastline-none"), at_rest=False),
        Subject(BIG_PNGS, [bar], str(work / "mastline-big"), at_rest=False),
        Subject(HOSTILE, [bar], str(work / "mastline-hostile"), at_rest=False),
        Subject(TUCKED, [bar], str(work / "mastline-tucked")),
        Subject(SAVER, [bar], str(work / "mastline-saver"), at_rest=False, blanked=True),
        Subject(THEME, [bar], str(work / "mastline-theme"), at_rest=False),
        Subject(BUSY, [bar], str(work / "mastline-busy"), busy_folder=True),
        Subject(WAYLAND, [bar], str(work / "mastline-wayland"), wayland=True),
        Subject(QT_WAYLAND, [str(peers / "bench_qt_bar_shape"), probe] + [str(icon) for icon in mixed], here,
                env={"QT_QPA_PLATFORM": "wayland"}, wayland=True),
        # A name Qt does not know: it says so once on stderr and draws in shared memory, without EGL and Mesa.
        Subject(WAYLAND_SHM, [bar], str(work / "mastline-wayland-shm"),
                env={"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION": "none"}, wayland=True),
        Subject(QT_WAYLAND_SHM, [str(peers / "bench_qt_bar_shape"), probe] + [str(icon) for icon in mixed], here,
                env={"QT_QPA_PLATFORM": "wayland", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION": "none"},
                wayland=True),
        Subject("Qt program", [str(peers / "bench_qt_bar_shape"), probe] + [str(icon) for icon in mixed], here,
                2, bar_button),
        Subject("xcb clock", [str(peers / "bench_xcb_clock"), probe], here, 2, bar_button),
        Subject("lower bound", [str(peers / "bench_xcb_lower_bound")], here),
        Subject("wbar", ["wbar", "--config", str(work / "wbar.cfg")] + WBAR_OPTIONS, here, 1,
                middle_of_edge),
        Subject("tint2", ["tint2", "-c", str(work / "tint2rc")], here, 1, middle_of_edge),
        Subject("plank", ["plank"], here, 1, middle_of_edge),
    ]


def variant(mastline: Subject, name: str, program: str) -> Subject:
    """Another build of MastlineBeta, measured the same way on a copy of the subject's settings file: a
    folder of its own, since one bar per settings folder runs and they all run at once at rest."""
    folder = pathlib.Path(mastline.cwd).with_name("variant-" + "".join(c if c.isalnum() else "-" for c in name))
    shutil.copytree(mastline.cwd, folder)
    return Subject(name, [str(pathlib.Path(program).resolve())], str(folder), mastline.clicks,
                   mastline.click_point, mastline.deliberate_delay_ms, at_rest=mastline.at_rest)


def variant_name(name: str, case: str) -> str:
    """The name of a variant's run on one of MastlineBeta's other settings: "mine no buttons"."""
    return name + case.removeprefix(MASTLINE)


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
