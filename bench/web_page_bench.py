#!/usr/bin/env python3
"""Figures of the browser version in a headless Chromium.

  web_page_bench.py SITE_DIR [--runs N] [--seconds S] [--shots DIR]

- download: each file of the site and the whole, plain and gzipped (what a server sends);
- load to first frame: from asking for the page to the game's first frame drawn (the page's own
  clock), and to the page showing it, over N fresh loads;
- frames: the work of one frame in the page's frame callback (the game's logic ticks and drawing)
  and the time between display frames, p50/p95 over S seconds, for a battle under way (story
  level 15, the fighter standing, the foes coming), the idle hub, and an empty frame: a bare page
  that clears a canvas of the same size each display frame;
- with --shots, screenshots of the hub and the battle at 844 x 390 and 390 x 844 (a phone held
  either way) into DIR.

Chromium draws with WebGL on the processor here (SwiftShader): the figures compare the game with the
bare page on the same machine, not with a phone.
"""

import argparse
import base64
import gzip
import json
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from cdp import Browser  # noqa: E402
from page_check import Page, serve, wait_first_frame  # noqa: E402

BARE_PAGE = """<!doctype html><html><head><link rel="icon" href="data:,"></head>
<body style="margin:0;background:#000;overflow:hidden">
<canvas id="canvas" style="position:fixed;left:0;top:0;width:100vw;height:100vh"></canvas>
<div id="loading" style="display:none"></div>
<script>
  const c = document.getElementById("canvas");
  c.width = c.clientWidth; c.height = c.clientHeight;
  const gl = c.getContext("webgl");
  window.Module = {};
  let pre = 0;
  Module.preMainLoop = () => { pre = performance.now(); };
  Module.postMainLoop = () => {};
  function frame() {
    Module.preMainLoop();
    gl.clearColor(0.1, 0.1, 0.1, 1); gl.clear(gl.COLOR_BUFFER_BIT);
    Module.postMainLoop();
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
</script></body></html>
"""

# Records, per display frame, the work done in the frame callback and the time since the last one.
RECORDER = """(() => {
  const work = [], gaps = [];
  let pre = 0, last = 0;
  const oldPre = Module.preMainLoop, oldPost = Module.postMainLoop;
  Module.preMainLoop = () => { pre = performance.now(); if (oldPre) oldPre(); };
  Module.postMainLoop = () => {
    if (oldPost) oldPost();
    const now = performance.now();
    work.push(now - pre);
    if (last) gaps.push(pre - last);
    last = pre;
  };
  window.__frames = { work, gaps };
})()"""


def percentile(values, p):
    if not values:
        return float("nan")
    values = sorted(values)
    return values[min(len(values) - 1, int(p / 100 * len(values)))]


def download_sizes(site):
    rows = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if os.path.isfile(path):
            data = open(path, "rb").read()
            rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def frames(browser, url, seconds, wait_battle=False, game=True):
    page = Page(browser, url)
    if game and wait_first_frame(browser, page)[0] is None:
        raise RuntimeError(f"{url}: no first frame: {page.errors}")
    if not game:
        time.sleep(2)
    if wait_battle:
        deadline = time.time() + 30
        while time.time() < deadline:
            out = browser.evaluate("Module.scriptLine('dump battle')").splitlines()
            if json.loads(out[0]).get("battle", {}).get("isLost_Win") is False:
                break
            page.pump(0.2)
    browser.evaluate(RECORDER)
    end = time.time() + seconds
    while time.time() < end:
        page.pump(0.2)
    got = browser.evaluate("JSON.stringify(window.__frames)")
    if page.errors:
        raise RuntimeError(f"{url}: {page.errors}")
    return json.loads(got)


def shoot(browser, base, shots):
    os.makedirs(shots, exist_ok=True)
    for width, height in ((844, 390), (390, 844)):
        browser.call("Emulation.setDeviceMetricsOverride", session=True, width=width, height=height,
                     deviceScaleFactor=1, mobile=True)
        for name, query in (("hub", "profile=bench-shots"),
                            ("battle", "profile=bench-shots&seed=1&scene=Play&mode=1&story-level=15")):
            page = Page(browser, f"{base}/?{query}")
            wait_first_frame(browser, page) if width > height else time.sleep(8)
            time.sleep(2)
            png = base64.b64decode(browser.call("Page.captureScreenshot", session=True, format="png")["data"])
            path = os.path.join(shots, f"{name}-{width}x{height}.png")
            with open(path, "wb") as f:
                f.write(png)
            print(f"screenshot {path}")
    browser.call("Emulation.clearDeviceMetricsOverride", session=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--shots")
    args = parser.parse_args()

    rows = download_sizes(args.site)
    for name, plain, packed in rows:
        print(f"download {name:16} {plain / 1e6:7.3f} MB  gzipped {packed / 1e6:7.3f} MB")
    total = sum(r[2] for r in rows)
    print(f"download total gzipped {total / 1e6:.3f} MB (against 3 MB)")

    with tempfile.TemporaryDirectory(prefix="strikeline-bench-") as extra:
        with open(os.path.join(extra, "bare.html"), "w") as f:
            f.write(BARE_PAGE)
        server = serve(args.site)
        bare_server = serve(extra)
        base = f"http://127.0.0.1:{server.server_address[1]}"
        bare = f"http://127.0.0.1:{bare_server.server_address[1]}/bare.html"
        browser = Browser()
        try:
            starts, shown = [], []
            for i in range(args.runs):
                t0 = time.time()
                page = Page(browser, f"{base}/?profile=bench-start-{i}")
                box, _ = wait_first_frame(browser, page)
                if box is None:
                    raise RuntimeError(f"no first frame: {page.errors}")
                shown.append((time.time() - t0) * 1000)
                starts.append(browser.evaluate("Module.firstFrameMs"))
            print(f"load to first frame drawn: median {statistics.median(starts):.0f} ms "
                  f"(min {min(starts):.0f}, max {max(starts):.0f}); to the page showing it (screenshot "
                  f"polling, 0.5 s steps): median {statistics.median(shown):.0f} ms")

            cases = (("battle", f"{base}/?profile=bench-battle&seed=1&scene=Play&mode=1&story-level=15", True, True),
                     ("hub", f"{base}/?profile=bench-hub", False, True),
                     ("empty", bare, False, False))
            for name, url, battle, game in cases:
                got = frames(browser, url, args.seconds, battle, game)
                w, g = got["work"], got["gaps"]
                print(f"frame {name:7} work p50 {percentile(w, 50):6.2f} ms p95 {percentile(w, 95):6.2f} ms | "
                      f"between frames p50 {percentile(g, 50):6.2f} ms p95 {percentile(g, 95):6.2f} ms "
                      f"({len(w)} frames)")
            if args.shots:
                shoot(browser, base, args.shots)
        finally:
            browser.close()
            server.shutdown()
            bare_server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
