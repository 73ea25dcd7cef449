#!/usr/bin/env python3
"""Start-up of the lesson against references built the same way: the floor (a plain Qt main
window of the same size with the same kinds of controls and a little Cyrillic text, so that the
font system starts as it must for any window that shows text), the same floor with the lesson's
face on its text controls, and an empty Qt window. All run as whole processes under the
offscreen platform (or the one STARTUP_PLATFORM names, e.g. xcb under Xvfb), in turn (each round
in a new order), in a folder with the demo configuration (so that no message shows).
Prints the medians of the time to the first exposure, the medians of the peak memory (max RSS)
and the lesson's ratios to the references.

    startup.py LESSON FLOOR FLOOR_WITH_LESSON_FACE EMPTY DEMO_FOLDER [RUNS]
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


PLATFORM = os.environ.get("STARTUP_PLATFORM", "offscreen")


def run(binary, folder):
    env = dict(os.environ, QT_QPA_PLATFORM=PLATFORM)
    env["ZORVIK_BENCH_T0"] = str(time.monotonic_ns())
    child = subprocess.Popen([binary], cwd=folder, env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
    out = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0 or "exposed_ms" not in out:
        sys.exit(f"{binary} failed (status {child.returncode}): {out}")
    ms = float(out.split("exposed_ms")[1].split()[0])
    return ms, usage.ru_maxrss / 1024.0  # ru_maxrss is in KiB


def main():
    lesson, floor, face, empty, demo = (os.path.abspath(a) for a in sys.argv[1:6])
    runs = int(sys.argv[6]) if len(sys.argv) > 6 else 20
    binaries = {"lesson": lesson, "floor": floor, "face": face, "empty": empty}
    folder = tempfile.mkdtemp(prefix="zorvik-startup-")
    try:
        shutil.copy(os.path.join(demo, "KAVRI4.ZFG"), folder)
        for binary in binaries.values():  # warm the file cache once, not counted
            run(binary, folder)
        results = {name: [] for name in binaries}
        # Each round runs the four in a new order: a fixed order lets a periodic disturbance of
        # the machine fall on the same program round after round and move its median alone.
        order = random.Random(4)
        for _ in range(runs):
            names = list(binaries)
            order.shuffle(names)
            for name in names:
                results[name].append(run(binaries[name], folder))
        # The lesson must not have written anything at start-up.
        extra = sorted(set(os.listdir(folder)) - {"KAVRI4.ZFG"})
        if extra:
            sys.exit(f"start-up wrote files: {extra}")
    finally:
        shutil.rmtree(folder)

    def med(name, i):
        return statistics.median(r[i] for r in results[name])

    lt, ft, at, et = (med(n, 0) for n in ("lesson", "floor", "face", "empty"))
    lm, fm, am, em = (med(n, 1) for n in ("lesson", "floor", "face", "empty"))
    print(f"start-up to first exposure, median of {runs} runs in turn ({PLATFORM}):")
    print(f"  lesson window                 {lt:8.1f} ms   max RSS {lm:7.1f} MiB")
    print(f"  floor window                  {ft:8.1f} ms   max RSS {fm:7.1f} MiB")
    print(f"  floor with the lesson's face  {at:8.1f} ms   max RSS {am:7.1f} MiB")
    print(f"  empty window                  {et:8.1f} ms   max RSS {em:7.1f} MiB")
    print(f"  lesson : floor                {lt / ft:8.2f}      (bound 1.10)")
    print(f"  memory above the floor        {lm - fm:8.1f} MiB  (bound 4 MiB)")
    print(f"  lesson : floor with its face  {lt / at:8.2f}")
    print(f"  lesson : empty                {lt / et:8.2f}")


if __name__ == "__main__":
    main()
