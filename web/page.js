// Starts the game in the page. Query parameters, as the command line has them:
//   profile=NAME      the stored profile to play (kept in the browser's IndexedDB), default "player"
//   script=URL        run a scenario script fetched from URL, as --script does
//   script-text=TEXT  run the scenario script TEXT
//   seed=N            as --seed
// Each line the program prints is one console line; a script run ends with {"exit": CODE}.
"use strict";

(function () {
  const query = new URLSearchParams(location.search);
  const statusText = document.getElementById("status");
  const fill = document.getElementById("fill");
  const loading = document.getElementById("loading");
  const profileDir = "/profile";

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

  // The profile folder lives in memory; every save of the game writes it back to IndexedDB, one
  // write-back at a time (a save during one is written by the next).
  let saving = null;
  let saveAgain = false;
  let vanished = 0;
  const kENOENT = 44;
  function keepProfile() {
    if (typeof FS === "undefined") return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = new Promise((resolve) => {
      FS.syncfs(false, (err) => {
        // The game goes on while the copy runs, and SQLite may remove a file of its own (the log
        // of a closed database) before the copy reads it: copying again sees the folder as it is.
        if (err && err.errno === kENOENT && ++vanished < 5) {
          saveAgain = true;
        } else if (err) {
          console.error("cannot store the profile: " + err);
        } else {
          vanished = 0;
        }
        saving = null;
        resolve();
        if (saveAgain) {
          saveAgain = false;
          keepProfile();
        }
      });
    });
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
        removeRunDependency("profile");
      });
      if (scriptText !== null) FS.writeFile("/script.txt", scriptText);
      if (scriptUrl !== null) {
        addRunDependency("script");
        fetch(scriptUrl)
          .then((r) => { if (!r.ok) throw new Error(r.status + " " + r.statusText); return r.text(); })
          .then((text) => { FS.writeFile("/script.txt", text); removeRunDependency("script"); })
          .catch((e) => fail("cannot fetch the script " + scriptUrl + ": " + e.message));
      }
    }],
    onRuntimeInitialized: () => {
      loading.style.display = "none";
      const args = ["--profile", profileDir + "/" + profile + ".db"];
      if (seed !== null) args.push("--seed", seed);
      if (scripted) args.push("--script", "/script.txt");
      const code = Module.callMain(args);
      if (scripted) {
        keepProfile();
        console.log(`{"exit": ${code}}`);
      }
    },
  };

  // A program that dies says so on the page, not only on the console.
  window.addEventListener("error", () => {
    loading.style.display = "";
    statusText.textContent = "The game stopped with an error; reload the page to start again.";
  });

  // A hidden tab may never come back: keep what the player has.
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) keepProfile();
  });
  window.addEventListener("pagehide", keepProfile);
})();
