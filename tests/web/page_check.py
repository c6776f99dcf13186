#!/usr/bin/env python3
"""Checks the browser build in a headless Chromium.

  page_check.py SITE_DIR NATIVE_BIN SCRIPT...

The page must draw a first frame that is not blank, with no console error or exception; keep a
saved profile across a reload, in that profile only; take a touch on a button where the native
program's layout puts it as a tap; export progress as a download and import it again through the
file dialog; and each scenario script must print in the page the same JSON
lines as the native program prints headless with the same seed, then {"exit": 0}.
"""

import base64
import json
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

LOAD_SECONDS = 120


class QuietHandler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    server = ThreadingHTTPServer(("127.0.0.1", 0), partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def decode_png(data):
    """Width, height, channels and rows of an 8-bit, non-interlaced PNG (what screenshots are)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour in (2, 6), "unexpected PNG layout"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], (prev[i - channels] if i >= channels else 0)
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def colours_in(png, box):
    """How many distinct colours the box (x, y, w, h in page pixels) of a screenshot holds."""
    width, height, channels, rows = decode_png(png)
    x0, y0, w, h = (int(v) for v in box)
    seen = set()
    for y in range(max(0, y0), min(height, y0 + h), 4):
        row = rows[y]
        for x in range(max(0, x0), min(width, x0 + w), 4):
            seen.add(row[x * channels:x * channels + 3])
    return len(seen)


class Page:
    """The console of one page load: program lines, errors and exceptions."""

    def __init__(self, browser, url):
        self.browser = browser
        self.lines, self.errors = [], []
        browser.call("Page.navigate", session=True, url=url)

    def pump(self, timeout):
        event = self.browser.wait_event(timeout)
        if event is None:
            return False
        method, params = event["method"], event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            (self.errors if params.get("type") in ("error", "assert") else self.lines).append(text)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.errors.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            self.errors.append("log: " + params["entry"].get("text", ""))
        return True


def check_first_frame(browser, base):
    page = Page(browser, base + "/?profile=first-frame")
    box, shot = wait_first_frame(browser, page)
    if box is None:
        return page.errors or ["the page drew no frame with content within %d seconds" % LOAD_SECONDS]
    if os.environ.get("STRIKELINE_PAGE_SHOT"):  # to look at it
        with open(os.environ["STRIKELINE_PAGE_SHOT"], "wb") as f:
            f.write(shot)
    return page.errors


def native_lines(native, script, work):
    profile = os.path.join(work, os.path.basename(script) + ".db")
    run = subprocess.run([native, "--headless", "--profile", profile, "--seed", "1", "--script", script],
                         capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        raise RuntimeError(f"{script} fails natively (exit {run.returncode}): {run.stderr.strip()}")
    return run.stdout.splitlines()


def run_in_page(browser, base, profile, text):
    """The page's console lines for a script run, up to its exit line (None when none came)."""
    page = Page(browser, base + "/?" + urllib.parse.urlencode({"profile": profile, "seed": "1", "script-text": text}))
    deadline = time.time() + LOAD_SECONDS + 300
    while time.time() < deadline:
        page.pump(0.5)
        if page.lines and page.lines[-1].startswith('{"exit"'):
            return page
        if any(e.startswith("exception:") for e in page.errors):
            break  # the program died: no exit line will come
    page.lines.append(None)
    return page


def check_script(browser, base, native, script, work):
    expected = native_lines(native, script, work)
    name = "script-" + os.path.splitext(os.path.basename(script))[0].replace("_", "-")
    page = run_in_page(browser, base, name, open(script).read())
    if page.lines[-1] is None:
        return [f"{script}: no exit line in the page"] + page.errors
    problems = [f"{script}: {e}" for e in page.errors]
    if page.lines[-1] != '{"exit": 0}':
        problems.append(f"{script}: the page run ended with {page.lines[-1]}")
    got = page.lines[:-1]
    for i, (a, b) in enumerate(zip(expected, got)):
        if a != b:
            problems.append(f"{script}: line {i + 1} differs\n  native: {a}\n  page:   {b}")
            break
    if len(expected) != len(got) and not problems:
        problems.append(f"{script}: {len(expected)} lines natively, {len(got)} in the page")
    return problems


def stored_gold(browser, base, profile):
    page = run_in_page(browser, base, profile, "dump profile\n")
    for line in page.lines[:-1]:
        if line.startswith('{"profile"'):
            return json.loads(line)["profile"].get("GOLD"), page.errors
    return None, page.errors + [f"no profile dump for {profile}: {page.lines}"]


def check_reload(browser, base):
    """A saved value is there after a reload, in its own profile only."""
    page = run_in_page(browser, base, "kept", "profile set GOLD 4321\n")
    problems = list(page.errors)
    if page.lines[-1] != '{"exit": 0}':
        return problems + [f"setting a value in the page ended with {page.lines[-1]}"]
    browser.evaluate("Module.profileSaved()", await_promise=True)
    kept, errors = stored_gold(browser, base, "kept")
    other, more = stored_gold(browser, base, "other")
    problems += errors + more
    if kept != 4321:
        problems.append(f"after a reload the profile holds GOLD {kept}, not the 4321 saved before it")
    if other == 4321:
        problems.append("another profile name sees the value saved in \"kept\"")
    return problems


def wait_first_frame(browser, page):
    """Pumps the page until its canvas shows a frame with content; returns the canvas box or None."""
    deadline = time.time() + LOAD_SECONDS
    while time.time() < deadline and not page.errors:
        while page.pump(0.2):
            pass
        if browser.evaluate("document.getElementById('loading').style.display === 'none'"):
            box = browser.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                                   " return [r.x, r.y, r.width, r.height]; })()")
            shot = base64.b64decode(browser.call("Page.captureScreenshot", session=True, format="png")["data"])
            if colours_in(shot, box) >= 8:
                return box, shot
        time.sleep(0.5)
    return None, None


def check_touch(browser, base, native, work):
    """A finger on a button where the native program says it is does what a tap does: the music
    switch, whose setting is saved and so is there after a reload."""
    layout = os.path.join(work, "layout.txt")
    with open(layout, "w") as f:
        f.write("scene Menu\ndump ui\n")
    ui = next(json.loads(line)["ui"] for line in native_lines(native, layout, work) if line.startswith('{"ui"'))
    x, y, w, h = ui["musicImage"]["rect"]
    page = Page(browser, base + "/?profile=touched")
    box, _ = wait_first_frame(browser, page)
    if box is None:
        return page.errors or ["the page drew no frame to touch"]
    # The canvas shows the game's 1000 x 600 at its own size on the page.
    point = {"x": box[0] + (x + w / 2) * box[2] / 1000, "y": box[1] + (y + h / 2) * box[3] / 600}
    browser.call("Input.dispatchTouchEvent", session=True, type="touchStart", touchPoints=[point])
    time.sleep(0.2)
    browser.call("Input.dispatchTouchEvent", session=True, type="touchEnd", touchPoints=[])
    end = time.time() + 2
    while time.time() < end:
        page.pump(0.1)
    browser.evaluate("Module.profileSaved()", await_promise=True)
    problems = list(page.errors)
    after = run_in_page(browser, base, "touched", "dump profile\n")
    problems += after.errors
    stored = next((json.loads(line)["profile"] for line in after.lines[:-1] if line.startswith('{"profile"')), {})
    if stored.get("MUTE_MUSIC") != 1:
        problems.append(f"a touch on the music switch left MUTE_MUSIC at {stored.get('MUTE_MUSIC')}, not 1")
    return problems


def tap_at(browser, box, rect):
    x, y, w, h = rect
    point = {"x": box[0] + (x + w / 2) * box[2] / 1000, "y": box[1] + (y + h / 2) * box[3] / 600}
    browser.call("Input.dispatchTouchEvent", session=True, type="touchStart", touchPoints=[point])
    time.sleep(0.2)
    browser.call("Input.dispatchTouchEvent", session=True, type="touchEnd", touchPoints=[])


def pump_for(page, seconds):
    end = time.time() + seconds
    while time.time() < end:
        page.pump(0.1)


def check_progress(browser, base, native, work):
    """Progress leaves the page as a download and comes back through the file dialog: the
    settings panel's export and import buttons, pressed with a finger."""
    layout = os.path.join(work, "settings-layout.txt")
    with open(layout, "w") as f:
        f.write("scene Menu\ndump ui\ntap Open_Settings_Canvas_Button\nwait 1\ndump ui\n")
    uis = [json.loads(line)["ui"] for line in native_lines(native, layout, work) if line.startswith('{"ui"')]
    gear, panel = uis[0]["Open_Settings_Canvas_Button"]["rect"], uis[1]
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads, exist_ok=True)
    browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    problems = run_in_page(browser, base, "moving", "profile set GOLD 7777\n").errors
    browser.evaluate("Module.profileSaved()", await_promise=True)

    page = Page(browser, base + "/?profile=moving")
    box, _ = wait_first_frame(browser, page)
    if box is None:
        return problems + (page.errors or ["the page drew no frame to touch"])
    tap_at(browser, box, gear)
    pump_for(page, 1.5)
    tap_at(browser, box, panel["Export_Progress_Button"]["rect"])
    files = []
    end = time.time() + 10
    while time.time() < end and not files:
        page.pump(0.2)
        files = [f for f in os.listdir(downloads) if f.endswith(".strikeline-progress")]
    problems += page.errors
    if not files:
        return problems + ["the export button offered no download"]
    exported = os.path.join(downloads, files[0])

    problems += run_in_page(browser, base, "moving", "profile set GOLD 5\n").errors
    browser.evaluate("Module.profileSaved()", await_promise=True)
    page = Page(browser, base + "/?profile=moving")
    box, _ = wait_first_frame(browser, page)
    if box is None:
        return problems + (page.errors or ["the page drew no frame to touch"])
    browser.call("Page.setInterceptFileChooserDialog", session=True, enabled=True)
    tap_at(browser, box, gear)
    pump_for(page, 1.5)
    tap_at(browser, box, panel["Import_Progress_Button"]["rect"])
    chooser = None
    end = time.time() + 10
    while time.time() < end and chooser is None:
        event = browser.wait_event(0.2)
        if event and event["method"] == "Page.fileChooserOpened":
            chooser = event["params"]
        elif event:
            browser.events.insert(0, event)
            page.pump(0)
    browser.call("Page.setInterceptFileChooserDialog", session=True, enabled=False)
    if chooser is None:
        return problems + page.errors + ["the import button opened no file dialog"]
    browser.call("DOM.setFileInputFiles", session=True, files=[exported], backendNodeId=chooser["backendNodeId"])
    pump_for(page, 3)
    browser.evaluate("Module.profileSaved()", await_promise=True)
    problems += page.errors
    if not any("progress: Imported from" in line for line in page.lines):
        problems.append("the picked file was not imported: " + " | ".join(l for l in page.lines if "progress" in l))
    gold, errors = stored_gold(browser, base, "moving")
    problems += errors
    if gold != 7777:
        problems.append(f"after the import the profile holds GOLD {gold}, not the exported 7777")
    return problems


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    site, native, scripts = sys.argv[1], sys.argv[2], sys.argv[3:]
    server = serve(site)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    browser = Browser()
    problems = []
    try:
        with tempfile.TemporaryDirectory(prefix="strikeline-page-") as work:
            problems += check_first_frame(browser, base)
            problems += check_reload(browser, base)
            problems += check_touch(browser, base, native, work)
            problems += check_progress(browser, base, native, work)
            for script in scripts:
                problems += check_script(browser, base, native, script, work)
    finally:
        browser.close()
        server.shutdown()
    for p in problems:
        print("page check: " + p, file=sys.stderr)
    if not problems:
        print("page check: first frame drawn, profile kept across a reload, a touch taps, "
              "progress exported as a download and imported through the file dialog, "
              "scripts print the same lines as natively")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
