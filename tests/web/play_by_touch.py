#!/usr/bin/env python3
"""The browser's game played by touch in headless Chromium, through the DevTools protocol.

Loads the page on a phone-sized landscape screen, taps PLAY, plays the first level's ten shots
with one finger on the stick and another on FIRE, and checks the finish panel on the screenshot
and the save read back from the page's storage; then reloads the page and reads the save again,
and opens a second tab on the same save, which is told and saves nothing.

usage: play_by_touch.py BUILD_DIR [SHOTS_DIR]   (BUILD_DIR: build/web)
"""
import base64
import functools
import http.server
import json
import os
import sqlite3
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from png import Picture  # noqa: E402

STAGE_W, STAGE_H = 1334, 750
WIDTH, HEIGHT = 844, 390  # a phone held sideways: the stage is letterboxed left and right
# Where the controls are on the stage (the layouts' positions).
PLAY, WELCOME, MENU_PLAY, CATEGORY1, LEVEL1 = (667, 500), (667, 375), (667, 370), (317, 350), (267, 232)
STICK, FIRE = (180, 570), (1170, 570)
SIGHT = (667, 504)  # the top of the pistol's front sight
BANDS = [(90, 100, "gold"), (60, 50, "silver"), (30, 25, "bronze"), (0, 0, "none")]


def fail(message):
    print("play_by_touch: FAILED: " + message, file=sys.stderr)
    sys.exit(1)


class Page:
    def __init__(self, browser):
        self.b = browser
        scale = min(WIDTH / STAGE_W, HEIGHT / STAGE_H)
        self.scale = scale
        self.ox, self.oy = (WIDTH - STAGE_W * scale) / 2, (HEIGHT - STAGE_H * scale) / 2

    def at(self, p):
        return (self.ox + p[0] * self.scale, self.oy + p[1] * self.scale)

    def tap(self, p, settle=1.2):
        self.b.touch("touchStart", [(0, self.at(p))])
        time.sleep(0.08)
        self.b.touch("touchEnd", [])
        time.sleep(settle)

    def started(self):
        self.b.wait_for("typeof Module !== 'undefined' && !!Module.firstFrame", 120,
                        "the game's first frame")
        return self.b.js("Module.firstFrame")

    def picture(self, path=None, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = clip
        data = base64.b64decode(self.b.call("Page.captureScreenshot", **params)["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return Picture(data)

    def bullseye(self):
        """Where the bullseye is in the scene: the middle of the paper target's sheet (left of the
        close-up, below the score), found by its colour; None when no sheet is in sight. The
        sheet is square and its lower part may lie behind the gun, so the middle is found from
        its top and sides; holes in it do not matter."""
        # Looked at in half detail.
        left, top = self.ox, 100
        clip = {"x": left, "y": top, "width": 1000 * self.scale, "height": HEIGHT - top,
                "scale": 0.5}
        pic = self.picture(clip=clip)
        paper = pic.find(lambda r, g, b: r > 225 and g > 210 and 170 < b < 235 and r - b < 70,
                         (0, 0, pic.width, pic.height))
        if len(paper) < 200:
            return None
        xs, ys = sorted(x for x, _ in paper), sorted(y for _, y in paper)
        cut = len(paper) // 50  # a stray pixel of the same colour moves no edge
        x0, x1, y0 = xs[cut], xs[-1 - cut], ys[cut]
        return (left + (x0 + x1), top + 2 * y0 + (x1 - x0))

    def aim(self):
        """Moves the aim onto the bullseye with the stick, closer at each look."""
        sight = self.at(SIGHT)
        for _ in range(20):
            eye = self.bullseye()
            # The kick of a shot throws the aim up and the target down behind the gun: look lower.
            dx, dy = (0, 60) if eye is None else (eye[0] - sight[0], eye[1] - sight[1])
            if abs(dx) < 3 and abs(dy) < 3:
                return True
            dist = (dx * dx + dy * dy) ** 0.5
            # The scene runs against the stick: push it towards the bullseye.
            push = (STICK[0] + 45 * dx / dist, STICK[1] + 45 * dy / dist)
            self.b.touch("touchStart", [(0, self.at(STICK))])
            self.b.touch("touchMove", [(0, self.at(push))])
            time.sleep(min(max(dist / 260, 0.02), 0.4))
            self.b.touch("touchEnd", [])
            time.sleep(0.25)
        return self.bullseye() is not None

    def fire_holding_the_stick(self):
        # Two fingers at once: the stick held still while FIRE is tapped.
        self.b.touch("touchStart", [(0, self.at(STICK))])
        self.b.touch("touchStart", [(0, self.at(STICK)), (1, self.at(FIRE))])
        time.sleep(0.08)
        self.b.touch("touchEnd", [(0, self.at(STICK))])
        self.b.touch("touchEnd", [])

    def kept_save(self):
        """The save's records once every commit has been copied into the browser's storage."""
        self.b.wait_for("Module.tenringSave.kept === Module.tenringSave.asked && "
                        "!Module.tenringSave.copying", 30, "the save's copy into storage")
        return self.read_save()

    def read_save(self):
        data = self.b.js("(() => { try { const b = FS.readFile('/save/game.sqlite'); "
                         "let s = ''; for (const c of b) s += String.fromCharCode(c); "
                         "return btoa(s); } catch (e) { return null; } })()")
        if data is None:
            return None
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "game.sqlite")
            with open(path, "wb") as f:
                f.write(base64.b64decode(data))
            db = sqlite3.connect(path)
            rows = {k: json.loads(v) for k, v in db.execute("SELECT key, value FROM entries")}
            db.close()
        return rows


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    build = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="tenring-web-shots-")
    os.makedirs(shots, exist_ok=True)
    server = serve(build)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = Browser(width=WIDTH, height=HEIGHT)
    try:
        page = Page(browser)
        browser.navigate(url)
        first = page.started()
        print(f"play_by_touch: first frame at turn {first['turn']} ({first['ms']:.0f} ms)", flush=True)
        time.sleep(0.5)
        page.picture(os.path.join(shots, "launch.png"))
        for p in (PLAY, WELCOME, MENU_PLAY, CATEGORY1, LEVEL1):
            page.tap(p)
        time.sleep(0.8)
        red = page.picture().find(lambda r, g, b: r > 170 and g < 110 and b < 110,
                                  [*page.at((FIRE[0] - 60, FIRE[1] - 60)),
                                   *page.at((FIRE[0] + 60, FIRE[1] + 60))])
        if len(red) < 200:
            fail(f"no level with its FIRE button after the taps ({len(red)} red pixels there)")
        for shot in range(10):
            if not page.aim():
                page.picture(os.path.join(shots, "lost.png"))
                fail(f"shot {shot + 1}: no target in sight (lost.png)")
            page.fire_holding_the_stick()
            time.sleep(0.7)
            if shot == 4:
                page.picture(os.path.join(shots, "mid-play.png"))
        time.sleep(2.5)
        finish = page.picture(os.path.join(shots, "finish.png"))

        save = page.kept_save()
        if save is None:
            fail("no save file in the page's storage")
        score = save["levelU1"]["score1"]
        coins = save["levelC1"]["coin1"]
        medal = save["levelM1"]["medal1"]
        if not isinstance(score, (int, float)) or score < 1:
            fail(f"the level's best score was not saved: {save['levelU1']}")
        _, paid, band_medal = next(b for b in BANDS if score >= b[0])
        print(f"play_by_touch: score {score}, coins {coins}, medal {medal}")
        if coins != 100 + paid or medal != band_medal:
            fail(f"a score of {score} pays {paid} coins and the medal {band_medal}; the save has "
                 f"{coins} coins and {medal}")
        # The finish panel is up: its dark purple over the scene, and its red button.
        panel = finish.pixel(*page.at((240, 577)))
        button = finish.pixel(*page.at((600, 545)))
        if not (panel[2] > panel[1] and panel[0] < 110) or not (button[0] > 170 and button[1] < 120):
            fail(f"no finish panel on the screen (panel {panel}, button {button})")
        # The medal's place on the panel holds a medal exactly when the score earned one.
        ring = finish.find(lambda r, g, b: r > 150 and g > 90,
                           [*page.at((680, 270)), *page.at((800, 390))])
        if bool(ring) != (paid > 0):
            fail(f"the panel's medal ({len(ring)} bright pixels) does not match the score {score}")

        browser.js("window.tenringBeforeReload = true")
        browser.reload()
        browser.wait_for("!window.tenringBeforeReload", 60, "the reload")
        page.started()
        again = page.read_save()
        if not again or any(again.get(k) != save[k] for k in ("levelU1", "levelC1", "levelM1")):
            fail(f"the save did not survive a reload of the page: {again}")
        if again["levelC1"]["coin1"] != coins:
            fail("the coins changed across the reload")

        # A second tab on the same save: told, it plays on and writes nothing.
        second = browser.new_tab(url)
        second.wait_for("typeof Module !== 'undefined' && !!Module.firstFrame", 120,
                        "the second tab's first frame")
        if not second.js("Module.tenringSaveHeldElsewhere"):
            fail("the second tab was given the save")
        second.call("Page.bringToFront")
        other = Page(second)
        other.tap(PLAY)  # the main menu opens the save
        second.wait_for("document.getElementById('notice').style.display === 'block'", 30,
                        "the second tab's notice")
        print("play_by_touch: second tab told: " + second.js(
            "document.querySelector('#notice span').textContent"))
        other.tap(MENU_PLAY)
        if second.js("Module.tenringSave.asked") != 0:
            fail("the second tab wrote to the save")
        second.close()
        print(f"play_by_touch: passed; screenshots in {shots}")
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    main()
