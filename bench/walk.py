#!/usr/bin/env python3
"""The whole-lesson walk (bench_walk) in four settings: two cores and one (taskset -c 0, a school
computer's single core), each with the machine's fonts and with the 1,000 extra families of
FONTS_CONF. For each step: the longest stall of the event loop (ms) and the peak memory above
the floor's (MiB; the floor is a plain Qt text window, shown and idle, or full screen for the
full-screen step), the larger of RUNS walks. Then the start-up from a lesson folder (the
exported built-in lesson) against the built-in lesson's own start, whole processes in turn.

    walk.py BENCH_WALK BENCH_STARTUP_LESSON DEMO_FOLDER FONTS_CONF [RUNS [STARTUP_RUNS]]
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_MS = 16.0
ABOVE_MIB = 4.0


def run(command, env):
    out = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         check=False)
    if out.returncode != 0:
        sys.exit(f"{command} failed ({out.returncode}): {out.stderr.decode()[-2000:]}")
    for line in out.stderr.decode().splitlines():
        if "XDG_RUNTIME_DIR" not in line:
            print("  " + line, file=sys.stderr)
    return out.stdout.decode()


def settings(fonts_conf):
    base = dict(os.environ)
    base.pop("FONTCONFIG_FILE", None)
    many = dict(base, FONTCONFIG_FILE=fonts_conf)
    return [("2 cores, machine's fonts", [], base),
            ("2 cores, 1,000 families", [], many),
            ("1 core, machine's fonts", ["taskset", "-c", "0"], base),
            ("1 core, 1,000 families", ["taskset", "-c", "0"], many)]


def floor(walk, prefix, env, runs):
    shown, full = [], []
    for _ in range(runs):
        fields = run(prefix + [walk, "--floor"], env).split()
        shown.append(int(fields[1]))
        full.append(int(fields[2]))
    return statistics.median(shown), statistics.median(full)


def steps(walk, prefix, env, runs):
    worst = {}
    order = []
    for _ in range(runs):
        for line in run(prefix + [walk], env).splitlines():
            if not line.startswith("step\t"):
                continue
            _, name, ms, kib, _slices = line.split("\t")
            if name not in worst:
                order.append(name)
                worst[name] = (0.0, 0)
            worst[name] = (max(worst[name][0], float(ms)), max(worst[name][1], int(kib)))
    return order, worst


def startup(lesson, demo, runs):
    builtin = tempfile.mkdtemp(prefix="zorvik-walk-builtin-")
    folder = tempfile.mkdtemp(prefix="zorvik-walk-folder-")
    try:
        for where in (builtin, folder):
            shutil.copy(os.path.join(demo, "KAVRI4.ZFG"), where)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        env.pop("FONTCONFIG_FILE", None)
        subprocess.run([WALK, "--export", folder], env=env, check=True)
        times = {builtin: [], folder: []}

        def once(where):
            env["ZORVIK_BENCH_T0"] = str(time.monotonic_ns())
            out = subprocess.run([lesson], cwd=where, env=env, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, check=True).stdout.decode()
            return float(out.split("exposed_ms")[1].split()[0])

        once(builtin), once(folder)  # the file cache warmed, not counted
        order = random.Random(5)
        for _ in range(runs):
            pair = [builtin, folder]
            order.shuffle(pair)
            for where in pair:
                times[where].append(once(where))
        return statistics.median(times[builtin]), statistics.median(times[folder])
    finally:
        shutil.rmtree(builtin)
        shutil.rmtree(folder)


WALK = ""


def main():
    global WALK
    WALK, lesson, demo, fonts_conf = (os.path.abspath(a) for a in sys.argv[1:5])
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 2
    startup_runs = int(sys.argv[6]) if len(sys.argv) > 6 else 20
    print(f"load average at the start: {open('/proc/loadavg').read().split()[:3]}")
    columns = []
    for name, prefix, env in settings(fonts_conf):
        shown, full = floor(WALK, prefix, env, 3)
        order, worst = steps(WALK, prefix, env, runs)
        columns.append((name, shown, full, order, worst))
        print(f"  {name}: floor {shown / 1024:.1f} MiB shown, {full / 1024:.1f} MiB full "
              f"screen; load average {open('/proc/loadavg').read().split()[:3]}", flush=True)

    print(f"\nwhole lesson, per step: longest stall ms / peak MiB above the floor "
          f"(the larger of {runs} walks; bounds {FRAME_MS:.0f} ms, +{ABOVE_MIB:.0f} MiB; "
          f"* over a bound)")
    print("| step | " + " | ".join(c[0] for c in columns) + " |")
    print("|---|" + "---|" * len(columns))
    over = []
    for step in columns[0][3]:
        cells = []
        for name, shown, full, _order, worst in columns:
            ms, kib = worst.get(step, (float("nan"), 0))
            base = full if "full screen" in step else shown
            above = (kib - base) / 1024
            mark_ms = "*" if ms > FRAME_MS else ""
            mark_mib = "*" if above > ABOVE_MIB else ""
            if mark_ms or mark_mib:
                over.append(f"{name}: {step} ({ms:.1f} ms, {above:+.1f} MiB)")
            cells.append(f"{ms:.1f}{mark_ms} / {above:+.1f}{mark_mib}")
        print(f"| {step} | " + " | ".join(cells) + " |")
    for name, shown, full, order, worst in columns:
        ms = max(w[0] for w in worst.values())
        above = max((w[1] - (full if "full screen" in s else shown)) / 1024
                    for s, w in worst.items())
        print(f"  {name}: longest stall {ms:.1f} ms, peak above the floor {above:+.1f} MiB")
    print("over a bound:" if over else "every step within both bounds")
    for line in over:
        print("  " + line)

    built_in, from_folder = startup(lesson, demo, startup_runs)
    print(f"\nstart-up to the first exposure, median of {startup_runs} runs in turn (offscreen, "
          f"2 cores): built-in lesson {built_in:.1f} ms, from a lesson folder "
          f"{from_folder:.1f} ms: {from_folder / built_in:.2f} x (bound 1.05)")
    print(f"load average at the end: {open('/proc/loadavg').read().split()[:3]}")


if __name__ == "__main__":
    main()
