"""report.py: the peer benchmark's figures: medians and ranges, the ratio tables and the goals."""
import statistics

# The figures, in table order: key, heading, how a value is shown.
METRICS = [
    ("startup_ms", "exec to first map, ms", "{:.1f}"),
    ("rss_mb", "RSS at 5 s, MB", "{:.1f}"),
    ("pss_mb", "PSS at 5 s, MB", "{:.1f}"),
    ("cpu_ms_per_min", "idle CPU, ms/min", "{:.1f}"),
    ("wakeups_per_s", "idle wakeups/s", "{:.2f}"),
    ("click_ms", "release to child start, ms", "{:.1f}"),
]
MASTLINE, LOWER_BOUND, QT, XCB_CLOCK, TINT2 = "MastlineBeta", "lower bound", "Qt program", "xcb clock", "tint2"
NO_BUTTONS, BIG_PNGS, HOSTILE = "MastlineBeta no buttons", "MastlineBeta 1 MiB PNGs", "MastlineBeta hostile icons"
TUCKED, SAVER = "MastlineBeta tucked", "MastlineBeta screen saver"
THEME, BUSY, LOOKUP = "MastlineBeta theme icons", "MastlineBeta busy folder", "theme icon lookup"
WAYLAND, QT_WAYLAND = "MastlineBeta Wayland", "Qt program Wayland"
# The same two without Qt's EGL client buffer integration (shared memory only): what that setting would give.
WAYLAND_SHM, QT_WAYLAND_SHM = "MastlineBeta Wayland shm only", "Qt program Wayland shm only"
# The busy folder's writer: a burst of files in the bar's settings folder this often, during the idle period.
BURST_EVERY_S = 5.0


def median(samples: dict, subject: str, key: str):
    values = samples.get(subject, {}).get(key, [])
    return statistics.median(values) if values else None


def cell(values: list, form: str) -> str:
    if not values:
        return "–"
    low, high = min(values), max(values)
    return f"{form.format(statistics.median(values))} ({form.format(low)}–{form.format(high)})"


def ratio(numerator, denominator) -> str:
    if numerator is None or denominator is None or denominator <= 0:
        return "–"
    return f"{numerator / denominator:.2f}"


def figures_table(samples: dict, subjects: list) -> list:
    lines = ["| subject | " + " | ".join(heading for _, heading, _ in METRICS) + " | threads |",
             "|---" * (len(METRICS) + 2) + "|"]
    for subject in subjects:
        row = [cell(samples.get(subject, {}).get(key, []), form) for key, _, form in METRICS]
        threads = samples.get(subject, {}).get("threads", [])
        row.append(f"{statistics.median(threads):.0f}" if threads else "–")
        lines.append(f"| {subject} | " + " | ".join(row) + " |")
    return lines


def ratio_table(samples: dict, subjects: list, reference: str) -> list:
    lines = ["| subject | " + " | ".join(heading for _, heading, _ in METRICS) + " |",
             "|---" * (len(METRICS) + 1) + "|"]
    for subject in subjects:
        row = [ratio(median(samples, subject, key), median(samples, reference, key)) for key, _, _ in METRICS]
        lines.append(f"| {subject} | " + " | ".join(row) + " |")
    return lines


# Each goal: what it asks, the figure, the subject measured, then the bound: a factor of a reference
# subject's median, an amount above it, or a fixed value; and whether the figure must be strictly below.
GOALS = [
    ("first map at most 1.1 x the Qt program's", "startup_ms", None, ("times", 1.1, QT), "ms"),
    ("first map below tint2's", "startup_ms", None, ("below", 1.0, TINT2), "ms"),
    ("first map with 15 buttons at most 5 ms above none", "startup_ms", None, ("plus", 5.0, NO_BUTTONS), "ms"),
    ("PSS with 15 x 1 MiB PNG icons at most 1 MiB above none", "pss_mb", BIG_PNGS, ("plus", 1.0, NO_BUTTONS),
     "MB"),
    ("idle wakeups at most 1.2 per second", "wakeups_per_s", None, ("fixed", 1.2, None), "/s"),
    ("idle CPU at most 1.5 x the xcb clock's", "cpu_ms_per_min", None, ("times", 1.5, XCB_CLOCK), "ms/min"),
    ("launch, less the flash, at most 2 x the xcb clock's", "click_ms", None, ("times", 2.0, XCB_CLOCK), "ms"),
    ("PSS at most the Qt program's", "pss_mb", None, ("times", 1.0, QT), "MB"),
    ("hostile icons: first map within 250 ms", "startup_ms", HOSTILE, ("fixed", 250.0, None), "ms"),
    ("tucked away: idle wakeups at most 0.05 per second", "wakeups_per_s", TUCKED, ("fixed", 0.05, None), "/s"),
    ("screen saver on: idle wakeups at most 0.05 per second", "wakeups_per_s", SAVER, ("fixed", 0.05, None),
     "/s"),
    ("theme icons: first map at most 5 ms above none", "startup_ms", THEME, ("plus", 5.0, NO_BUTTONS), "ms"),
    ("theme icons: at most 500 file-system calls for the 15 first lookups", "fs_calls", LOOKUP,
     ("fixed", 500.0, None), "calls"),
    ("theme icons: a repeated lookup, hit or miss, under 0.1 ms (slowest name)", "repeat_us", LOOKUP,
     ("under", 100.0, None), "us"),
    ("busy settings folder: idle wakeups at most one per burst above the bar's", "wakeups_per_s", BUSY,
     ("plus", 1.0 / BURST_EVERY_S, None), "/s"),
    ("Wayland: first frame at most 1.1 x the bare Qt window's", "startup_ms", WAYLAND, ("times", 1.1, QT_WAYLAND),
     "ms"),
    ("Wayland: idle wakeups at most 1.2 per second", "wakeups_per_s", WAYLAND, ("fixed", 1.2, None), "/s"),
    ("Wayland: idle CPU at most 1.5 x the bar's on X11", "cpu_ms_per_min", WAYLAND, ("times", 1.5, None),
     "ms/min"),
    ("Wayland: PSS at most the bare Qt window's", "pss_mb", WAYLAND, ("times", 1.0, QT_WAYLAND), "MB"),
]


def goals(samples: dict, mine: str) -> list:
    """Each goal with its bound in this run, the median measured (of mine, MastlineBeta or a variant of it,
    unless the goal names its own case), the ratio of the two, and "met" or "not met"."""
    lines = ["| goal | bound in this run | measured | measured / bound | |", "|---|---|---|---|---|"]
    for text, key, subject, (kind, amount, against), unit in GOALS:
        value = median(samples, subject or mine, key)
        # No subject named: the bound is the bar's own figure (mine's, a variant's).
        if against is None and kind in ("plus", "times"):
            against = mine
        # A variant is held against itself on no buttons, where that was measured.
        if against == NO_BUTTONS and mine + NO_BUTTONS.removeprefix(MASTLINE) in samples:
            against = mine + NO_BUTTONS.removeprefix(MASTLINE)
        reference = median(samples, against, key) if against else None
        if kind in ("fixed", "under"):
            bound = amount
        elif reference is None:
            bound = None
        else:
            bound = reference + amount if kind == "plus" else reference * amount
        if bound is None or value is None or bound <= 0:
            lines.append(f"| {text} | – | – | – | not measured |")
            continue
        met = value < bound if kind in ("below", "under") else value <= bound
        lines.append(f"| {text} | {bound:.2f} {unit} | {value:.2f} {unit} | {value / bound:.2f} | "
                     f"{'met' if met else 'not met'} |")
    return lines


def markdown(samples: dict, subjects: list, header: list, bars: list) -> str:
    parts = header + [
        "", "## Figures: median (min–max)", ""] + figures_table(samples, subjects) + [
        "", "## Ratio of each subject's median to MastlineBeta's", ""] + ratio_table(samples, subjects,
                                                                                   MASTLINE) + [
        "", "## Ratio of each subject's median to the lower bound's", "",
        "The lower bound never wakes at rest and starts nothing, so those columns have no ratio.", ""] + \
        ratio_table(samples, subjects, LOWER_BOUND) + [
        "", "## Ratio of each subject's median to the xcb clock's",
        "", "The floor for what a clock bar costs at rest and for starting a program.", ""] + \
        ratio_table(samples, subjects, XCB_CLOCK)
    if LOOKUP in samples:
        parts += ["", "## Theme icon lookup (bench_icon_lookup, the 15 names of the theme icon case)", "",
                  "| figure | median (min–max) |", "|---|---|",
                  f"| file-system calls of the 15 first lookups | {cell(samples[LOOKUP]['fs_calls'], '{:.0f}')} |",
                  f"| repeated lookup, slowest name's median, us | {cell(samples[LOOKUP]['repeat_us'], '{:.2f}')} |"]
    for bar in (name for name in bars if name in subjects):
        parts += ["", f"## Goals for {bar}", ""] + goals(samples, bar)
    return "\n".join(parts) + "\n"
