"""A small client of Chromium's DevTools protocol: a headless browser, one page, its calls."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class Tab:
    """One page of the browser, driven through its own connection."""

    def __init__(self, ws_url, target_id, width, height):
        self.ws = websocket.create_connection(ws_url, timeout=120, suppress_origin=True)
        self.target_id = target_id
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == mine:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self.events.append(msg)

    def js(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                      awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_for(self, expression, seconds=60, what=None):
        end = time.time() + seconds
        while time.time() < end:
            try:
                if self.js(expression):
                    return
            except RuntimeError:
                pass  # the page is between two documents
            time.sleep(0.1)
        raise TimeoutError("waited in vain for " + (what or expression))

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points])

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def errors(self):
        """The page's uncaught exceptions so far."""
        return [e["params"]["exceptionDetails"] for e in self.events
                if e.get("method") == "Runtime.exceptionThrown"]

    def close(self):
        self.ws.close()


class Browser:
    """Debian's Chromium, headless, with a page of the given size that takes touches."""

    def __init__(self, chromium="chromium", width=1334, height=750):
        self.profile = tempfile.mkdtemp(prefix="tenring-chromium-")
        self.width, self.height = width, height
        self.proc = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--no-first-run",
             "--no-default-browser-check", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required",
             "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
             f"--window-size={width},{height}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        for _ in range(600):
            if os.path.exists(port_file) and open(port_file).read().count("\n") >= 1:
                break
            time.sleep(0.1)
        else:
            raise RuntimeError("Chromium did not start")
        self.port = open(port_file).read().split("\n")[0]
        page = next(t for t in self.targets() if t["type"] == "page")
        self.tab = Tab(page["webSocketDebuggerUrl"], page["id"], width, height)

    def targets(self):
        return json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json"))

    def __getattr__(self, name):
        return getattr(self.tab, name)

    def new_tab(self, url):
        target = self.tab.call("Target.createTarget", url="about:blank")["targetId"]
        page = next(t for t in self.targets() if t["id"] == target)
        tab = Tab(page["webSocketDebuggerUrl"], target, self.width, self.height)
        tab.navigate(url)
        return tab

    def close(self):
        try:
            self.tab.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
            shutil.rmtree(self.profile, ignore_errors=True)
