#!/usr/bin/env python3
"""Start-up of the lesson against an empty Qt window built the same way: both as whole processes
under the offscreen platform, run in turn, in a folder with the demo configuration (so that no
message shows). Prints the medians, the ratio and the peak memory (max RSS) of both.

    startup.py LESSON_BINARY EMPTY_BINARY DEMO_FOLDER [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run(binary, folder):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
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
    lesson, empty, demo = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    folder = tempfile.mkdtemp(prefix="zorvik-startup-")
    try:
        shutil.copy(os.path.join(demo, "KAVRI4.ZFG"), folder)
        for binary in (lesson, empty):  # warm the file cache once, not counted
            run(binary, folder)
        results = {"lesson": [], "empty": []}
        for _ in range(runs):
            results["lesson"].append(run(lesson, folder))
            results["empty"].append(run(empty, folder))
        # The lesson must not have written anything at start-up.
        extra = sorted(set(os.listdir(folder)) - {"KAVRI4.ZFG"})
        if extra:
            sys.exit(f"start-up wrote files: {extra}")
    finally:
        shutil.rmtree(folder)

    def med(name, i):
        return statistics.median(r[i] for r in results[name])

    lt, et = med("lesson", 0), med("empty", 0)
    lm, em = med("lesson", 1), med("empty", 1)
    print(f"start-up to first exposure, median of {runs} alternating runs (offscreen):")
    print(f"  lesson window  {lt:8.1f} ms   max RSS {lm:7.1f} MiB")
    print(f"  empty window   {et:8.1f} ms   max RSS {em:7.1f} MiB")
    print(f"  ratio          {lt / et:8.2f}      (bound 1.5, aim 1.25)")
    print(f"  memory above   {lm - em:8.1f} MiB  (bound 16 MiB)")


if __name__ == "__main__":
    main()
