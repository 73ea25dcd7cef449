#!/usr/bin/python3
# Reads the tasks window of a running lesson through the accessibility bus, as a screen reader
# reads it, while the answer field takes large pastes; run by bench/countdown.sh inside its own
# X server and session bus, with the tasks window open and the answer field focused.
#   countdown.py PID FOLDER SECONDS
# FOLDER holds 500k.txt and 2m.txt (one paragraph each) and 500k-lines.txt and 2m-lines.txt
# (the same characters in paragraphs as long as a field takes), and word-10k.txt (one word as
# long as a paragraph may be). Prints:
#  - how long each 500,000-character paste takes to settle: from Ctrl+V until the field holds
#    the text and the window answers a question again at once, and how much the field kept;
#  - for each 2-million-character text, the countdown against real time over SECONDS from
#    its paste: the seconds the window shows, read ten times a second, and the moments the
#    shown second changes; then how long a key at the end of the text takes to reach the
#    field.
import subprocess
import sys
import time

import pyatspi

pid = int(sys.argv[1])
folder = sys.argv[2]
one_500k, lines_500k = f"{folder}/500k.txt", f"{folder}/500k-lines.txt"
one_2m, lines_2m = f"{folder}/2m.txt", f"{folder}/2m-lines.txt"
word_10k = f"{folder}/word-10k.txt"
seconds = float(sys.argv[3])
QUICK = 0.05  # a window that answers within this is not busy


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.1)
    sys.exit("FAIL: the program is not on the accessibility bus")


def find(root, test):
    found = pyatspi.findDescendant(root, test)
    if found is None:
        sys.exit("FAIL: a control the measurement reads is not in the accessibility tree")
    return found


app = find_application()
clock = find(app, lambda a: a.getRoleName() == "label"
             and a.description.startswith("Оставащо време"))
answer = find(app, lambda a: a.name == "Отговор" and a.getRoleName() == "text")
answer_text = answer.queryText()


def shown_seconds():
    """The seconds the window shows, and the moment the window answered."""
    name = clock.name
    now = time.monotonic()
    return (int(name) if name.strip().isdigit() else None), now


def field_length():
    count = answer_text.characterCount
    return count, time.monotonic()


def own_clipboard(path):
    # xclip serves the clipboard from the background until another owner takes it.
    subprocess.run(["xclip", "-selection", "clipboard", "-i", path], check=True)
    time.sleep(0.3)


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def settle(expected_at_least, start):
    """Seconds from `start` until the field holds the text and the window answers at once."""
    while True:
        asked = time.monotonic()
        count, answered = field_length()
        if count >= expected_at_least and answered - asked < QUICK:
            return answered - start, count
        if answered - start > 600:
            sys.exit("FAIL: the field did not settle within ten minutes")
        time.sleep(0.02)


def clear_field():
    key("ctrl+a", "Delete")
    start = time.monotonic()
    while field_length()[0] != 0:
        if time.monotonic() - start > 600:
            sys.exit("FAIL: the field was not emptied")
        time.sleep(0.05)


def paste_and_settle(path, what):
    size = len(open(path, encoding="utf-8").read())
    own_clipboard(path)
    start = time.monotonic()
    key("ctrl+v")
    took, count = settle(1, start)
    print(f"{what}: {size} characters offered, {count} kept, settled in {took:.2f} s")


def countdown_with(path, what):
    """The countdown over `seconds` around a paste of `path`, then keys in its last paragraph."""
    size = len(open(path, encoding="utf-8").read())
    own_clipboard(path)
    samples = []  # (moment asked, moment answered, seconds shown)

    def sample_for(duration):
        end = time.monotonic() + duration
        while time.monotonic() < end:
            asked = time.monotonic()
            value, answered = shown_seconds()
            if value is not None:
                samples.append((asked, answered, value))
            time.sleep(0.1)

    sample_for(2.5)
    pasted_at = time.monotonic()
    key("ctrl+v")
    sample_for(seconds)
    count = field_length()[0]
    print(f"{what}: {size} characters offered, {count} kept")

    # A change of the shown second is placed exactly where the window answered within QUICK
    # on both sides of it; the first and the last such change measure the countdown.
    changes = []
    for (a0, r0, v0), (a1, r1, v1) in zip(samples, samples[1:]):
        if v1 < v0 and r0 - a0 < QUICK and r1 - a1 < QUICK and a1 - r0 < 0.25:
            changes.append(((r0 + a1) / 2, v1))
    slowest = max(r - a for a, r, _ in samples)
    print(f"  {len(samples)} readings of the countdown, the slowest answer {slowest:.2f} s, "
          f"{len(changes)} changes of the shown second placed exactly")
    if len(changes) < 2 or changes[-1][0] - changes[0][0] < seconds / 2:
        sys.exit("FAIL: too few exact readings to measure the countdown")
    (t0, v0), (t1, v1) = changes[0], changes[-1]
    counted, real = v0 - v1, t1 - t0
    print(f"  countdown: {counted} s counted in {real:.2f} s of real time "
          f"(from {t0 - pasted_at:+.1f} s to {t1 - pasted_at:+.1f} s around the paste): "
          f"ratio {counted / real:.3f}")

    key("ctrl+End")
    keys("  keys at the end of the text", ["BackSpace", "x"])


def keys(what, pair):
    """Two keys in turn at the caret, three times, each timed until the field has it."""
    times = []
    for k in pair * 3:
        before = field_length()[0]
        start = time.monotonic()
        key(k)
        while field_length()[0] == before:
            if time.monotonic() - start > 120:
                sys.exit("FAIL: a key did not reach the field within two minutes")
            time.sleep(0.005)
        times.append(time.monotonic() - start)
    print(f"{what}: " + ", ".join(f"{t * 1000:.0f}" for t in times) + " ms a key")


# The time a key takes in an empty field: starting xdotool and the readings themselves.
keys("keys in the empty field", ["x", "BackSpace"])


paste_and_settle(one_500k, "500 K in one paragraph")
clear_field()
paste_and_settle(lines_500k, "500 K in paragraphs")
clear_field()
# The hardest paragraph the field takes to lay out: as long as allowed, without a space.
paste_and_settle(word_10k, "10 K without a space")
keys("  keys at its end", ["BackSpace", "x"])
clear_field()
countdown_with(one_2m, "2 M in one paragraph")
clear_field()
countdown_with(lines_2m, "2 M in paragraphs")
