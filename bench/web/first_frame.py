#!/usr/bin/env python3
"""The page's first frame against an empty SDL2 page built the same way, in headless Chromium.

Loads each page afresh (an empty profile, so nothing is cached) several times and prints the
median browser frame turn, and the milliseconds, at which each showed its first frame.

usage: first_frame.py BUILD_DIR [RUNS]   (BUILD_DIR: build/web, whose empty/ holds the yardstick)
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp import Browser  # noqa: E402
from play_by_touch import serve, WIDTH, HEIGHT  # noqa: E402


def first_frame(url):
    browser = Browser(width=WIDTH, height=HEIGHT)
    try:
        browser.navigate(url)
        browser.wait_for("typeof Module !== 'undefined' && !!Module.firstFrame", 120)
        return browser.js("Module.firstFrame")
    finally:
        browser.close()


def main():
    build, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5
    server = serve(build)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    results = {}
    for name, path in (("empty SDL2 page", "/empty/index.html"), ("Tenring", "/index.html")):
        frames = [first_frame(base + path) for _ in range(runs)]
        turns = statistics.median(f["turn"] for f in frames)
        ms = statistics.median(f["ms"] for f in frames)
        results[name] = (turns, ms)
        print(f"{name:16} first frame at turn {turns:g} ({ms:.0f} ms), median of {runs}")
    (t0, m0), (t1, m1) = results["empty SDL2 page"], results["Tenring"]
    print(f"ratio: {t1 / t0:.2f} x in turns, {m1 / m0:.2f} x in milliseconds")
    server.shutdown()


if __name__ == "__main__":
    main()
