#!/usr/bin/env python3
"""Checks the browser build in a headless Chromium.

  page_check.py SITE_DIR NATIVE_BIN SCRIPT...

The page must draw a first frame that is not blank, with no console error or exception; keep a
saved profile across a reload, in that profile only, and a battle's payout across a reload at the
very moment the battle's run ends; take a touch on a button where the native program's layout puts
it as a tap, and be played from launch to a battle and home by touch alone; export progress as a
download and import it again through the file dialog; pause a running battle when the page is
hidden (its sound stopped meanwhile) or the phone is turned upright, until the player resumes it;
show the text size, the colour-blind colours and a control dragged in the controls editor, all set
by touch, in what it draws, also in the next page when the first never finished an IndexedDB
write; start sound held back by the browser at the first touch; and each scenario script must
print in the page, given as text or fetched from its address, the same JSON lines as the native
program prints headless with the same seed, then {"exit": 0}.

STRIKELINE_PAGE_CHECKS=NAME,NAME runs only the checks of those names (while working on one).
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


SCENARIOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenarios")
BOT_BATTLE = ("scene Menu\nmode 1\nstory-level 1\nscene Play\nbot on\n"
              "until shown win_Lost_Game_Canvas max 600\ndump profile\n")


class QuietHandler(SimpleHTTPRequestHandler):
    """The site, and the scenario scripts under /scenarios/ (for ?script=URL)."""

    def translate_path(self, path):
        if path.startswith("/scenarios/"):
            name = os.path.basename(urllib.parse.urlparse(path).path)
            return os.path.join(SCENARIOS, name)
        return super().translate_path(path)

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


def run_in_page(browser, base, profile, text, url=None, headless=False):
    """The page's console lines for a script run (its text, or its address), up to its exit line
    (None when none came)."""
    script = {"script": url} if url else {"script-text": text}
    if headless:
        script["headless"] = "1"
    page = Page(browser, base + "/?" + urllib.parse.urlencode({"profile": profile, "seed": "1", **script}))
    return finish(page)


def finish(page):
    deadline = time.time() + LOAD_SECONDS + 300
    while time.time() < deadline:
        page.pump(0.5)
        if page.lines and page.lines[-1].startswith('{"exit"'):
            return page
        if any(e.startswith("exception:") for e in page.errors):
            break  # the program died: no exit line will come
    page.lines.append(None)
    return page


def _without_drawn(value):
    if isinstance(value, dict):
        return {k: _without_drawn(v) for k, v in value.items() if k != "drawn"}
    if isinstance(value, list):
        return [_without_drawn(v) for v in value]
    return value


def comparable(lines):
    """What must match between the page and the native program: a text's drawn size comes from the
    renderer that drew it (a headless native run draws nothing), and the browser buzzes by default
    where a desktop does not, so those two are left out on both sides."""
    out = []
    for line in lines:
        if line is not None and line.startswith('{"log":"vibrate '):
            continue
        if line is not None and '"drawn"' in line:
            line = json.dumps(_without_drawn(json.loads(line)), ensure_ascii=False, separators=(",", ":"))
        out.append(line)
    return out


def check_script(browser, base, native, script, work, by_url=False, headless=False):
    expected = comparable(native_lines(native, script, work))
    name = "script-" + os.path.splitext(os.path.basename(script))[0].replace("_", "-")
    url = "/scenarios/" + os.path.basename(script) if by_url else None
    page = run_in_page(browser, base, name, open(script).read(), url, headless)
    if page.lines[-1] is None:
        return [f"{script}: no exit line in the page"] + page.errors
    problems = [f"{script}: {e}" for e in page.errors]
    if page.lines[-1] != '{"exit": 0}':
        problems.append(f"{script}: the page run ended with {page.lines[-1]}")
    got = comparable(page.lines[:-1])
    for i, (a, b) in enumerate(zip(expected, got)):
        if a != b:
            problems.append(f"{script}: line {i + 1} differs\n  native: {a}\n  page:   {b}")
            break
    if len(expected) != len(got) and not problems:
        problems.append(f"{script}: {len(expected)} lines natively, {len(got)} in the page")
    return problems


def check_missing_script(browser, base):
    """A script address that serves nothing ends the run as an unreadable script file does."""
    page = run_in_page(browser, base, "no-script", None, "/scenarios/no_such_script.txt")
    if page.lines[-1] != '{"exit": 2}':
        return [f"a script address that serves nothing ended with {page.lines[-1]}, not exit 2"]
    if not any("no_such_script.txt" in e for e in page.errors):
        return [f"a script address that serves nothing was not named on the console: {page.errors}"]
    return []


def profile_of(page):
    return next((json.loads(line)["profile"] for line in page.lines[:-1] if line and line.startswith('{"profile"')), {})


# From then on no IndexedDB write of the page finishes (as when the browser drops a page at once).
NEVER_STORED = """{
  const never = () => ({});
  IDBDatabase.prototype.transaction = () => ({
    objectStore: () => ({ put: never, delete: never, get: never, index: () => ({ openKeyCursor: never }) }),
  });
}"""


# Once the run's exit line is out, the page asks for the next one, and no IndexedDB write of the
# old page ever finishes from then on (as when the browser drops a page at once): only what was
# stored by then can keep the payout.
CUT_SHORT = """if (location.href === %s) {
  const log = console.log;
  console.log = function (...a) {
    log.apply(console, a);
    if (!String(a[0]).startsWith('{"exit"')) return;
    %s
    location.replace(%s);
  };
}"""


def check_payout_reload(browser, base):
    """A bot battle is won and paid, and the page is replaced by the next one in the very turn the
    run ends, its write-back to IndexedDB never done: the payout is there."""
    # Without drawing: a whole battle drawn frame by frame on this machine's software WebGL takes
    # a minute or two.
    first = base + "/?" + urllib.parse.urlencode({"profile": "payout", "seed": "1", "headless": "1",
                                                   "script-text": BOT_BATTLE})
    then = base + "/?" + urllib.parse.urlencode({"profile": "payout", "seed": "1", "script-text": "dump profile\n"})
    hook = browser.call("Page.addScriptToEvaluateOnNewDocument", session=True,
                        source=CUT_SHORT % (json.dumps(first), NEVER_STORED, json.dumps(then)))["identifier"]
    try:
        page = finish(Page(browser, first))
        problems = list(page.errors)
        paid = profile_of(page)
        if page.lines[-1] != '{"exit": 0}' or paid.get("LEVEL_STORY") != 2:
            return problems + [f"the bot battle in the page ended with {page.lines[-1]}, story level {paid.get('LEVEL_STORY')}"]
        page.lines = []  # the next page's lines
        page = finish(page)
    finally:
        browser.call("Page.removeScriptToEvaluateOnNewDocument", session=True, identifier=hook)
    problems += page.errors
    kept = profile_of(page)
    for key in ("GOLD", "GEM", "LEVEL_STORY"):
        if kept.get(key) != paid.get(key):
            problems.append(f"a reload at once after the payout left {key} at {kept.get(key)}, not the {paid.get(key)} paid")
    return problems


SOUND_STATE = "(() => { const s = Module.SDL2; return s && s.audioContext ? s.audioContext.state : 'none'; })()"


def minimize(browser):
    window = browser.call("Browser.getWindowForTarget", session=True)["windowId"]
    browser.call("Browser.setWindowBounds", windowId=window, bounds={"windowState": "minimized"})

    def back():
        browser.call("Browser.setWindowBounds", windowId=window, bounds={"windowState": "normal"})

    if browser.evaluate("document.visibilityState") != "hidden":
        back()
        raise AssertionError("a minimized window left the page visible")
    return back


def turn_upright(browser):
    # A phone held upright (390 x 844), then turned back to lying (844 x 390).
    def lie():
        browser.call("Emulation.setDeviceMetricsOverride", session=True, width=844, height=390,
                     deviceScaleFactor=1, mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})

    lie()
    browser.call("Emulation.setDeviceMetricsOverride", session=True, width=390, height=844, deviceScaleFactor=1,
                 mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})
    def back():
        lie()
        browser.call("Emulation.clearDeviceMetricsOverride", session=True)

    if browser.evaluate("getComputedStyle(document.getElementById('turn')).display") == "none":
        back()
        raise AssertionError("the page held upright does not show the turn picture")
    return back


def check_pause(browser, base, away, how, silent):
    """A battle under way pauses at once when the player looks away from it (`away` does it and
    returns how to come back), and stays paused when the game is in view again, as when a phone's
    app goes to the background: only the player resumes it. A `silent` way of going away stops
    the sound until the page comes back."""
    page = Page(browser, base + "/?profile=paused&seed=1&scene=Play&mode=1&story-level=1")
    box, _ = wait_first_frame(browser, page)
    if box is None:
        return page.errors or ["the battle drew no frame"]

    def battle():
        out = browser.evaluate("Module.scriptLine('dump battle')").splitlines()
        return json.loads(out[0])["battle"] if out[-1] == '{"exit": 0}' else {"error": out}

    def shown(name):
        return browser.evaluate(f"Module.scriptLine('expect shown {name}')").endswith('{"exit": 0}')

    deadline = time.time() + 30
    while battle().get("isLost_Win") is not False and time.time() < deadline:
        page.pump(0.2)  # the entry animation plays first
    before = battle()
    if before.get("isLost_Win") is not False:
        return page.errors + [f"the battle never got under way: {before}"]
    def paused():
        return battle().get("isLost_Win") is True and shown("pause_Game_Canvas")

    def sound(state):
        end = time.time() + 2
        while browser.evaluate(SOUND_STATE) != state and time.time() < end:
            page.pump(0.05)
        return browser.evaluate(SOUND_STATE) == state

    if not sound("running"):
        return page.errors + [f"the battle's sound is {browser.evaluate(SOUND_STATE)} before {how}"]
    problems = []
    try:
        back = away(browser)
    except AssertionError as e:
        return page.errors + [str(e)]
    try:
        # The page hears of it in its next turn or two.
        end = time.time() + 2
        while not paused() and time.time() < end:
            page.pump(0.05)
        if not paused():
            problems.append(f"{how} left the battle running")
        if sound("suspended") != silent:
            problems.append(f"{how} left the sound {browser.evaluate(SOUND_STATE)}")
    finally:
        back()
    time.sleep(0.5)
    while page.pump(0.1):
        pass
    if not paused():
        problems.append(f"the battle went on by itself after {how}")
    if not sound("running"):
        problems.append(f"the sound is {browser.evaluate(SOUND_STATE)} after {how}")
    return page.errors + problems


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


# From launch to a battle and back home, by touch: each button, and the scene it is touched in.
TOUCH_FLOW = [
    ("Open_Play_Game_Canvas_Button", "Menu"),
    ("Load_Story_Game_Button", "Menu"),
    ("level_Contro_Code[0]", "Level"),
    ("Load_Play_Game_Button", "Level"),
    ("pause_Button", "Play"),
    ("home_Button", "Play"),
]


def touch(browser, box, rect):
    """A finger down and up in the middle of a rect of the 1000 x 600 canvas, which the page shows
    at the canvas box's size."""
    x, y, w, h = rect
    point = {"x": box[0] + (x + w / 2) * box[2] / 1000, "y": box[1] + (y + h / 2) * box[3] / 600}
    browser.call("Input.dispatchTouchEvent", session=True, type="touchStart", touchPoints=[point])
    time.sleep(0.1)
    browser.call("Input.dispatchTouchEvent", session=True, type="touchEnd", touchPoints=[])


def check_touch_flow(browser, base, native, work):
    """Touches alone take the game from launch to a battle, pause it and go home, each touch where
    the native program's layout puts the button."""
    script = os.path.join(work, "flow.txt")
    with open(script, "w") as f:
        for name, scene in TOUCH_FLOW:
            f.write(f"until scene {scene} max 5\nframes 1\n")
            if name == "pause_Button":
                f.write("wait 3\n")  # past the fighter's entry, when a battle can be paused
            f.write(f"dump ui\ntap {name}\n")
        f.write("until scene Menu max 5\n")
    layouts = [json.loads(line)["ui"] for line in native_lines(native, script, work) if line.startswith('{"ui"')]
    page = Page(browser, base + "/?profile=touch-flow&seed=1")
    box, _ = wait_first_frame(browser, page)
    if box is None:
        return page.errors or ["the page drew no frame to touch"]

    def until(lines, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            if all(browser.evaluate(f"Module.scriptLine({json.dumps(line)})").endswith('{"exit": 0}') for line in lines):
                return True
            page.pump(0.2)
        return False

    for (name, scene), layout in zip(TOUCH_FLOW, layouts):
        ready = [f"expect scene {scene}", f"expect shown {name}", f"expect enabled {name} true"]
        if name == "pause_Button":
            ready.append("expect battle isLost_Win false")
        if not until(ready):
            return page.errors + [f"touching through the game: {name} never came up in the {scene} scene"]
        touch(browser, box, layout[name]["rect"])
    if not until(["expect scene Menu"]):
        return page.errors + ["touching home from the paused battle did not bring the hub back"]
    return page.errors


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
    touch(browser, box, (x, y, w, h))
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


def script_line(browser, line):
    return browser.evaluate(f"Module.scriptLine({json.dumps(line)})")


def wait_lines(browser, page, lines, seconds=20):
    """Pumps the page until every script line passes against the running game."""
    end = time.time() + seconds
    while time.time() < end:
        if all(script_line(browser, line).endswith('{"exit": 0}') for line in lines):
            return True
        page.pump(0.2)
    return False


def live_ui(browser):
    out = script_line(browser, "dump ui").splitlines()
    return json.loads(out[0])["ui"] if out[-1] == '{"exit": 0}' else {}


def drag(browser, box, start, end, steps=10):
    """A finger put down at `start`, moved to `end` and lifted (points of the 1000 x 600 canvas)."""
    def at(x, y):
        return [{"x": box[0] + x * box[2] / 1000, "y": box[1] + y * box[3] / 600}]

    browser.call("Input.dispatchTouchEvent", session=True, type="touchStart", touchPoints=at(*start))
    for i in range(1, steps + 1):
        time.sleep(0.03)
        x = start[0] + (end[0] - start[0]) * i / steps
        y = start[1] + (end[1] - start[1]) * i / steps
        browser.call("Input.dispatchTouchEvent", session=True, type="touchMove", touchPoints=at(x, y))
    time.sleep(0.1)
    browser.call("Input.dispatchTouchEvent", session=True, type="touchEnd", touchPoints=[])


def share_near(png, box, rect, rgb, within=40):
    """The share of a canvas rect's pixels in a screenshot that lie within `within` of a colour."""
    width, height, channels, rows = decode_png(png)
    x, y, w, h = rect
    near = total = 0
    for py in range(int(box[1] + y * box[3] / 600), int(box[1] + (y + h) * box[3] / 600)):
        for px in range(int(box[0] + x * box[2] / 1000), int(box[0] + (x + w) * box[2] / 1000)):
            if 0 <= px < width and 0 <= py < height:
                pixel = rows[py][px * channels:px * channels + 3]
                total += 1
                near += all(abs(a - b) <= within for a, b in zip(pixel, rgb))
    return near / total if total else 0


STANDARD_HEALTH, COLOUR_BLIND_HEALTH = (0xE0, 0x46, 0x46), (0xD5, 0x5E, 0x00)


def check_settings(browser, base, native, work):
    """The larger text size, the colour-blind palette and a control moved in the controls editor,
    each set with a finger, show in what the page draws at once, and are how the next page lays
    out, colours and letters the battle and the hub, though the page that set them was left before
    any IndexedDB write of its own was done."""
    layout = os.path.join(work, "settings-screens.txt")
    with open(layout, "w") as f:
        f.write("scene Menu\ndump ui\ntap Open_Settings_Canvas_Button\nwait 1\ndump ui\n"
                "tap Open_Controls_Editor_Button\nuntil scene Controls max 5\nframes 1\ndump ui\n")
    hub, panel, editor = [json.loads(line)["ui"] for line in native_lines(native, layout, work)
                          if line.startswith('{"ui"')]
    page = Page(browser, base + "/?profile=settings-page")
    box, _ = wait_first_frame(browser, page)
    if box is None:
        return page.errors or ["the page drew no frame to touch"]
    label = "settings_Text_Size_Label"
    # The page is left before any of its IndexedDB writes is done: what it keeps at once must carry
    # the settings over.
    browser.evaluate(NEVER_STORED)

    def drawn(unlike=None):  # once the panel has been drawn (other than `unlike`)
        end = time.time() + 5
        while True:
            size = live_ui(browser).get(label, {}).get("drawn", [0, 0])
            if (size[1] > 0 and size != unlike) or time.time() > end:
                return size
            page.pump(0.1)

    tap_at(browser, box, hub["Open_Settings_Canvas_Button"]["rect"])
    if not wait_lines(browser, page, ["expect shown settings_Ui"]):
        return page.errors + ["the gear did not open the settings panel"]
    small = drawn()
    tap_at(browser, box, panel["Set_Text_Size_Button[2]"]["rect"])
    problems = []
    if not wait_lines(browser, page, ["expect ui Set_Text_Size_Button[2] picture tab_on"]):
        problems.append("a touch on 150% did not choose it")
    large = drawn(unlike=small)
    if not large[1] >= 1.3 * small[1] > 0:
        problems.append(f"at 150% the panel's label is drawn {large}, at 100% {small}")
    tap_at(browser, box, panel["Switch_Colour_Blind_Button"]["rect"])
    if not wait_lines(browser, page, ["expect text colour_Blind_State_Text ON"]):
        problems.append("a touch on the colour-blind switch did not turn it on")
    tap_at(browser, box, panel["Open_Controls_Editor_Button"]["rect"])
    if not wait_lines(browser, page, ["expect scene Controls"]):
        return page.errors + problems + ["the controls button did not open the controls editor"]
    x, y, w, h = editor["attack_Button"]["rect"]
    drag(browser, box, (x + w / 2, y + h / 2), (440, 420))
    moved = [440 - w / 2, 420 - h / 2, w, h]
    def near(rect):  # the page's pixels are not the canvas's: a finger lands within a pixel or two
        return rect is not None and all(abs(a - b) <= 2 for a, b in zip(rect, moved))

    end = time.time() + 5
    while not near(live_ui(browser).get("attack_Button", {}).get("rect")) and time.time() < end:
        page.pump(0.2)
    dropped = live_ui(browser).get("attack_Button", {}).get("rect")
    if not near(dropped):
        problems.append(f"dragging Attack to (440, 420) left it at {dropped}")
    problems += page.errors

    # Straight into a battle in a new page.
    page = Page(browser, base + "/?profile=settings-page&seed=1&scene=Play&mode=1&story-level=1")
    box, shot = wait_first_frame(browser, page)
    if box is None:
        return problems + (page.errors or ["the battle drew no frame"])
    pump_for(page, 1)
    shot = base64.b64decode(browser.call("Page.captureScreenshot", session=True, format="png")["data"])
    attack = live_ui(browser).get("attack_Button", {}).get("rect")
    if not near(attack):
        problems.append(f"after a reload the battle puts Attack at {attack}, not where it was dragged to {dropped}")
    bar = live_ui(browser).get("slider_Player_Health", {}).get("rect", [0, 0, 0, 0])
    blind, standard = share_near(shot, box, bar, COLOUR_BLIND_HEALTH), share_near(shot, box, bar, STANDARD_HEALTH)
    if os.environ.get("STRIKELINE_PAGE_SHOT"):
        with open(os.environ["STRIKELINE_PAGE_SHOT"] + ".settings.png", "wb") as f:
            f.write(shot)
    if blind < 0.15 or standard > 0.05:
        problems.append(f"after a reload the health bar is {blind:.0%} colour-blind orange, {standard:.0%} standard red")
    script_line(browser, "scene Menu")
    if not wait_lines(browser, page, ["expect scene Menu"]):
        return problems + page.errors + ["the hub did not come back from the battle"]
    script_line(browser, "tap Open_Settings_Canvas_Button")
    if not wait_lines(browser, page, ["expect shown settings_Ui"]) or drawn() != large:
        problems.append(f"after a reload the panel's label is drawn {drawn()}, not {large} as at 150%")
    return problems + page.errors


def check_sound(base):
    """Sound starts at the first touch, as a phone's browser allows it: only from the player's own
    act, which a finger lifted is and a finger put down is not (a browser of its own, keeping
    sound back until then)."""
    browser = Browser(autoplay="document-user-activation-required")
    try:
        page = Page(browser, base + "/?profile=sound")
        box, _ = wait_first_frame(browser, page)
        if box is None:
            return page.errors or ["the page drew no frame to touch"]
        before = browser.evaluate(SOUND_STATE)
        if before != "suspended":
            return page.errors + [f"sound is {before} before any touch: this browser does not hold it back"]
        tap_at(browser, box, (450, 560, 10, 10))  # nothing of the hub's is there
        end = time.time() + 3
        while browser.evaluate(SOUND_STATE) != "running" and time.time() < end:
            page.pump(0.1)
        after = browser.evaluate(SOUND_STATE)
        return page.errors + ([] if after == "running" else [f"after the first touch the sound is {after}"])
    finally:
        browser.close()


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
            checks = [("first frame", lambda: check_first_frame(browser, base)),
                      ("reload", lambda: check_reload(browser, base)),
                      ("touch", lambda: check_touch(browser, base, native, work)),
                      ("touch flow", lambda: check_touch_flow(browser, base, native, work)),
                      ("progress", lambda: check_progress(browser, base, native, work)),
                      ("settings", lambda: check_settings(browser, base, native, work)),
                      ("sound", lambda: check_sound(base)),
                      ("pause hidden", lambda: check_pause(browser, base, minimize, "hiding the page", True)),
                      ("pause upright",
                       lambda: check_pause(browser, base, turn_upright, "turning the phone upright", False)),
                      ("payout reload", lambda: check_payout_reload(browser, base)),
                      ("missing script", lambda: check_missing_script(browser, base))]
            # The first script is fetched by its address; the last one, a whole battle, runs
            # without drawing (the other checks draw).
            checks += [(os.path.basename(s), partial(check_script, browser, base, native, s, work, i == 0,
                                                     i == len(scripts) - 1 and len(scripts) > 1))
                       for i, s in enumerate(scripts)]
            only = [n for n in os.environ.get("STRIKELINE_PAGE_CHECKS", "").split(",") if n]
            if only:
                checks = [(name, check) for name, check in checks if name in only]
            took = []
            for name, check in checks:
                start = time.time()
                problems += check()
                took.append(f"{name} {time.time() - start:.1f}s")
            print("page check times: " + ", ".join(took))
    finally:
        browser.close()
        server.shutdown()
    for p in problems:
        print("page check: " + p, file=sys.stderr)
    if not problems:
        print("page check: first frame drawn, profile and payout kept across reloads, a touch taps, "
              "progress exported as a download and imported through the file dialog, "
              "a hidden page (silenced) or a phone turned upright pauses the battle, text size, colours and controls "
              "set by touch are drawn and kept, sound starts at the first touch, "
              "scripts print the same lines as natively")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
