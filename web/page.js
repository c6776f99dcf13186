// Starts the game in the page. Query parameters, as the command line has them:
//   profile=NAME      the stored profile to play (kept in the browser's IndexedDB), default "player"
//   script=URL        run a scenario script fetched from URL, as --script does
//   script-text=TEXT  run the scenario script TEXT
//   seed=N            as --seed
//   scene=NAME, mode=N, story-level=N   as --scene, --mode, --story-level (start in a battle)
//   headless=1        as --headless: a script runs without drawing (long runs go many times faster)
// Each line the program prints is one console line; a script run ends with {"exit": CODE}.
// While the game runs without a script, Module.scriptLine(LINE) runs one script line against it
// and returns what it printed, one JSON line each, then {"exit": CODE} (tests look at a live game).
"use strict";

(function () {
  const query = new URLSearchParams(location.search);
  const statusText = document.getElementById("status");
  const fill = document.getElementById("fill");
  const loading = document.getElementById("loading");
  const profileDir = "/profile";
  let started = false;

  function fail(message) {
    statusText.textContent = message;
    console.error(message);
  }

  const profile = query.get("profile") || "player";
  if (!/^[A-Za-z0-9_-]{1,40}$/.test(profile)) {
    fail("The profile name may hold only letters, digits, - and _ (at most 40).");
    return;
  }
  const scriptUrl = query.get("script");
  const scriptText = query.get("script-text");
  const seed = query.get("seed");
  if (seed !== null && !/^[0-9]+$/.test(seed)) {
    fail("seed must be a whole number.");
    return;
  }
  const scripted = scriptUrl !== null || scriptText !== null;
  if (scriptUrl !== null && scriptText !== null) {
    fail("Give script or script-text, not both.");
    return;
  }
  const startArgs = [];
  for (const [key, pattern] of [["scene", /^[A-Za-z_]{1,40}$/], ["mode", /^[0-9]{1,3}$/], ["story-level", /^[0-9]{1,4}$/]]) {
    const value = query.get(key);
    if (value === null) continue;
    if (!pattern.test(value)) {
      fail(key + " has a bad value.");
      return;
    }
    startArgs.push("--" + key, value);
  }
  if (query.get("headless") === "1") startArgs.push("--headless");

  // The profile folder lives in memory; every save of the game writes it back to IndexedDB, one
  // write-back at a time (a save during one is written by the next). A write-back takes a few turns
  // of the page, and a reload at once cuts it short, so each save is first kept whole in
  // localStorage, which writes at once, until a write-back after it is done; the next start lays a
  // save left there over what IndexedDB holds.
  const unsavedKey = "strikeline-unsaved:" + profile;
  const kMaxUnsavedBytes = 1 << 20;
  let unsavedToken = null;
  let saving = null;
  let saveAgain = false;
  let vanished = 0;
  const kENOENT = 44;

  // The profile's database with SQLite's files beside it, and the settings file beside the profile
  // (text size, colours, controls), which is saved the same way.
  const settingsFile = profile + ".settings.json";
  function profileFiles() {
    return FS.readdir(profileDir).filter((name) => (name.startsWith(profile + ".db") || name === settingsFile) &&
                                                   FS.isFile(FS.stat(profileDir + "/" + name).mode));
  }

  function keepUnsaved() {
    const files = {};
    let bytes = 0;
    for (const name of profileFiles()) {
      const data = FS.readFile(profileDir + "/" + name);
      bytes += data.length;
      let text = "";
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      files[name] = btoa(text);
    }
    unsavedToken = Date.now() + ":" + Math.random();
    try {
      if (bytes > kMaxUnsavedBytes) throw new Error("too big");
      localStorage.setItem(unsavedKey, JSON.stringify({ token: unsavedToken, files }));
    } catch (e) {
      // No room (or no localStorage): IndexedDB alone keeps it, and no older copy may stay behind.
      unsavedToken = null;
      try { localStorage.removeItem(unsavedKey); } catch (_) {}
    }
  }

  // What a start finds left over from a page that went before its write-back was done.
  function restoreUnsaved() {
    let kept = null;
    try { kept = JSON.parse(localStorage.getItem(unsavedKey)); } catch (_) {}
    if (!kept || !kept.files) return false;
    // A journal left beside the database must not outlive the copy it belonged to; a settings file
    // stays unless the copy has its own (a copy kept by an older page has none).
    for (const name of profileFiles()) if (name !== settingsFile) FS.unlink(profileDir + "/" + name);
    for (const [name, text] of Object.entries(kept.files)) {
      const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
      FS.writeFile(profileDir + "/" + name, bytes);
    }
    unsavedToken = kept.token;
    return true;
  }

  function writeBack() {
    const covers = unsavedToken;
    saving = new Promise((resolve) => {
      FS.syncfs(false, (err) => {
        // The game goes on while the copy runs, and SQLite may remove a file of its own (the log
        // of a finished save) before the copy reads it: copying again sees the folder as it is.
        if (err && err.errno === kENOENT && ++vanished < 5) {
          saveAgain = true;
        } else if (err) {
          console.error("cannot store the profile: " + err);
        } else {
          vanished = 0;
          if (covers !== null && covers === unsavedToken) {
            unsavedToken = null;
            try { localStorage.removeItem(unsavedKey); } catch (_) {}
          }
        }
        saving = null;
        resolve();
        if (saveAgain) {
          saveAgain = false;
          writeBack();
        }
      });
    });
  }

  function keepProfile() {
    if (typeof FS === "undefined") return;
    keepUnsaved();
    if (saving) {
      saveAgain = true;
      return;
    }
    writeBack();
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    keepProfile,
    // Resolves once everything saved so far is in IndexedDB (tests wait on it before a reload).
    profileSaved: async () => {
      while (saving) await saving;
    },
    // Progress export: the game hands over the file's bytes, the browser saves them as a download.
    offerDownload: (name, bytes) => {
      const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    },
    // Progress import: the player picks a file; it is put at `path` and the game is told.
    pickFile: (path) => {
      const input = document.createElement("input");
      input.type = "file";
      input.onchange = async () => {
        const file = input.files && input.files[0];
        if (!file) return;
        FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
        Module._strikeline_file_picked();
      };
      input.click();
    },
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    setStatus: (text) => {
      // The loader reports "Downloading data... (loaded/total)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
      if (text) statusText.textContent = text.replace(/\.\.\..*/, "…");
    },
    preRun: [() => {
      // The runtime's own names (FS, IDBFS, the run dependencies) are globals of strikeline.js.
      FS.mkdir(profileDir);
      FS.mount(IDBFS, {}, profileDir);
      addRunDependency("profile");
      FS.syncfs(true, (err) => {
        if (err) console.error("cannot read the stored profile: " + err);
        if (restoreUnsaved()) writeBack();
        removeRunDependency("profile");
      });
      if (scriptText !== null) FS.writeFile("/script.txt", scriptText);
      if (scriptUrl !== null) {
        addRunDependency("script");
        fetch(scriptUrl)
          .then((r) => { if (!r.ok) throw new Error(r.status + " " + r.statusText); return r.text(); })
          .then((text) => { FS.writeFile("/script.txt", text); removeRunDependency("script"); })
          .catch((e) => {
            // As the program does with a script it cannot read.
            fail("cannot fetch the script " + scriptUrl + ": " + e.message);
            console.log('{"exit": 2}');
          });
      }
    }],
    onRuntimeInitialized: () => {
      loading.style.display = "none";
      const args = ["--profile", profileDir + "/" + profile + ".db"];
      if (seed !== null) args.push("--seed", seed);
      if (scripted) args.push("--script", "/script.txt");
      args.push(...startArgs);
      started = true;
      const code = Module.callMain(args);
      // Without a script main returns once the first frame is drawn and the page's frame loop
      // has taken over (a benchmark reads this: milliseconds since the page was asked for).
      Module.firstFrameMs = performance.now();
      if (scripted) {
        keepProfile();
        console.log(`{"exit": ${code}}`);
      } else {
        background();  // a game started upright or in a hidden tab starts away
      }
    },
  };

  // A program that dies says so on the page, not only on the console.
  window.addEventListener("error", () => {
    loading.style.display = "";
    statusText.textContent = "The game stopped with an error; reload the page to start again.";
  });

  Module.scriptLine = (line) => Module.ccall("strikeline_script_line", "string", ["string"], [line]);

  // The browser lets sound start only from the player's own act, and a finger lifted is one where a
  // finger put down is not: the runtime's own hook tries once, on the first touchstart, so a phone
  // would stay silent. Every act of the player resumes sound that is held back: the first, also
  // when the game opens its sound only later, and any after the system suspended it.
  function startSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume().catch(() => {});
  }
  for (const kind of ["touchend", "pointerup", "mousedown", "keydown"]) document.addEventListener(kind, startSound, true);

  // A hidden tab or a dark screen is the app going to the background: the battle pauses and the
  // profile is saved there and then, as the browser may never run the page again. A phone turned
  // upright covers the game with the "turn your phone" picture, which is the same to the player:
  // the battle pauses, and coming back (shown again, turned back) leaves it paused until the
  // player resumes it. Nothing runs while a script does, and after it the game is gone (the hook
  // then does nothing).
  const upright = window.matchMedia("(orientation: portrait)");
  let away = false;
  // A phone's app in the background is silent, so the page's sound stops while it is hidden (not
  // while it is only upright: the player is still there).
  function hush(hidden) {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (hidden && context.state === "running") context.suspend().catch(() => {});
    if (!hidden && context.state === "suspended") context.resume().catch(() => {});
  }
  function background() {
    const now = document.hidden || upright.matches;
    if (started && now !== away) Module.ccall("strikeline_page_hidden", null, ["number"], [now ? 1 : 0]);
    away = started && now;
    hush(document.hidden);
    if (document.hidden) keepProfile();
  }
  document.addEventListener("visibilitychange", background);
  upright.addEventListener("change", background);
  window.addEventListener("pagehide", () => {
    if (started && !away) Module.ccall("strikeline_page_hidden", null, ["number"], [1]);
    away = started;
    hush(true);
    keepProfile();
  });
  window.addEventListener("pageshow", (e) => {
    if (e.persisted) background();
  });
})();
