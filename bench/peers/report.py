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


def goals(samples: dict, mine: str) -> list:
    """Each goal: what it asks, the bound in this run, the median of mine (MastlineBeta or a variant of it),
    and whether it holds."""
    def m(subject, key):
        return median(samples, subject, key)

    rows = [
        ("exec to first map at most 0.7 x the Qt program's", "startup_ms", 0.7, QT, "ms"),
        ("exec to first map below tint2's", "startup_ms", 1.0, TINT2, "ms"),
        ("PSS at most 1.05 x the Qt program's", "pss_mb", 1.05, QT, "MB"),
        ("idle wakeups at most 1.2 per second", "wakeups_per_s", None, 1.2, "/s"),
        ("idle CPU at most 1.5 x the xcb clock's", "cpu_ms_per_min", 1.5, XCB_CLOCK, "ms/min"),
        ("release to child start, less the flash, at most 2 x the xcb clock's", "click_ms", 2.0, XCB_CLOCK,
         "ms"),
    ]
    lines = [f"| goal | bound in this run | {mine} | met |", "|---|---|---|---|"]
    for text, key, factor, against, unit in rows:
        bound = against if factor is None else (None if m(against, key) is None else factor * m(against, key))
        value = m(mine, key)
        if bound is None or value is None:
            lines.append(f"| {text} | – | – | not measured |")
            continue
        strict = text.startswith("exec to first map below")
        met = value < bound if strict else value <= bound
        lines.append(f"| {text} | {bound:.2f} {unit} | {value:.2f} {unit} | {'yes' if met else 'no'} |")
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
    for bar in (name for name in bars if name in subjects):
        parts += ["", f"## Goals for {bar}", ""] + goals(samples, bar)
    return "\n".join(parts) + "\n"
