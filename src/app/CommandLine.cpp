/*
 * Turns argv into a CommandLine, or into nothing plus a reason in `error`; it prints nothing
 * itself. The first word picks the grammar: export and import have a small one of their own, and
 * everything else is read left to right as options, where a repeated option overwrites the earlier
 * one. Each value is checked as it is read, so the first bad word ends the parse. Scene and mode
 * depend on each other, so they are compared only after the last word. The scenario runner's scene
 * verb uses that same comparison.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {
// The whole word must be the number: "12x" stops at the x and fails, though *out already holds 12,
// so use *out only after true. An empty word, a leading space or plus sign, and a value past 64
// bits fail too. A minus sign parses, so callers check the range themselves.
bool ParseInt(const char* s, std::int64_t* out) {
  const char* end = s + std::strlen(s);
  auto [p, ec] = std::from_chars(s, end, *out);
  return ec == std::errc() && p == end;
}
}  // namespace

// The numbers in this text are typed by hand. The last line repeats the scenario runner's bounds
// (5184000 frames is 86400 s at 60 ticks), and the ranges of levels and modes repeat the checks
// below, so change them together.
const char* UsageText() {
  return "usage: strikeline [options]\n"
         "       strikeline lab [options]   the balance lab: bot battles per level, a table and a chart\n"
         "                                  (strikeline lab --help lists its options)\n"
         "       strikeline export FILE [--profile PATH]\n"
         "                                  write the progress to FILE (while a game may be running)\n"
         "       strikeline import FILE [--profile PATH]\n"
         "                                  check FILE and put it in the place of the profile, the\n"
         "                                  current one kept as PATH.before-import-TIME; refused while\n"
         "                                  a game is running on the profile\n"
         "\n"
         "Starts the game in a window on the \"Menu\" scene.\n"
         "\n"
         "options:\n"
         "  --headless         run without a window or sound device (tests, bots, benchmarks)\n"
         "  --profile PATH     the profile file (default: the save folder of this user)\n"
         "  --seed N           seed for the random draws (default: from the time)\n"
         "  --script FILE|-    run a scenario script (one verb per line) and print JSON lines\n"
         "  --clock ISO        a fixed device clock, e.g. 2026-12-23T10:00:00+01:00\n"
         "  --scene NAME       the scene to start on (default: Menu)\n"
         "  --mode N           the game mode for a battle started with --scene Play:\n"
         "                     1 story, 2 infinity, 3 arena\n"
         "  --story-level N    the story level (1 to 120) for such a battle\n"
         "  --frames N         quit after N logic ticks\n"
         "  --fullscreen       start in fullscreen (the window toggles with F11)\n"
         "  --window WxH       the window's size in pixels (default 1000x600), e.g. 800x600 or 600x1000\n"
         "  --font PATH        the font file to draw text with\n"
         "  --help             print this text and exit\n"
         "\n"
         "script verbs: scene NAME | mode N | story-level N | profile set KEY INT |\n"
         "  profile set-text KEY TEXT | tap NAME | hold NAME | release NAME | axis H V |\n"
         "  wait SECONDS | frames N | until shown NAME [max SECONDS] | until scene NAME [max SECONDS] |\n"
         "  clock set ISO | clock advance SECONDS | clock zone NAME | dump profile | dump ui | dump battle |\n"
         "  dump text-sizes |\n"
         "  screenshot FILE | bot on | bot off | dump player |\n"
         "  expect ... (see README)\n"
         "exit codes: 0 done, 1 an expect line failed, 2 bad command line or script line,\n"
         "  3 an until line ran past its max, 4 the game could not start (content, profile path, font,\n"
         "  display), or export/import could not use the profile or the file (missing, in use),\n"
         "  5 export/import refused the progress (a bad file, a value out of range): nothing changed,\n"
         "  86 a fault found by the sanitizer build\n"
         "limits: wait and until ... max up to 86400 s, frames up to 5184000, soak up to 100000 battles\n";
}

namespace {

// export FILE / import FILE: the file and where the profile is, nothing else.
std::optional<CommandLine> ParseTransfer(int argc, char** argv, std::string* error) {
  CommandLine cl;
  cl.command = argv[1];
  const std::string usage = "strikeline " + cl.command + " FILE [--profile PATH]";
  bool fileGiven = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      // Help does not end the loop, so a bad word after it is still an error; it only lifts the
      // need for a file.
      cl.help = true;
    } else if (arg == "--profile") {
      if (i + 1 >= argc || !*argv[i + 1]) {
        *error = "--profile needs a file path";
        return std::nullopt;
      }
      cl.profilePath = argv[++i];
    } else if (arg.rfind("-", 0) == 0) {
      *error = cl.command + " takes only --profile, not \"" + arg + "\" (" + usage + ")";
      return std::nullopt;
    } else if (fileGiven) {
      *error = cl.command + " takes one file, not also \"" + arg + "\" (" + usage + ")";
      return std::nullopt;
    } else {
      // Words starting with a dash were refused above, so a file called -save has to be given as
      // ./-save. An empty word does get here and counts as the one file; the check after the loop
      // refuses it.
      cl.transferFile = arg;
      fileGiven = true;
    }
  }
  if (!cl.help && (!fileGiven || cl.transferFile.empty())) {
    *error = cl.command + " needs the progress file (" + usage + ")";
    return std::nullopt;
  }
  return cl;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error) {
  // The command counts only as the first word. In "--headless export F" the word export reaches
  // the option loop and is refused as unknown.
  if (argc >= 2 && (std::string_view(argv[1]) == "export" || std::string_view(argv[1]) == "import"))
    return ParseTransfer(argc, argv, error);
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next word whatever it looks like: "--scene --headless" names a scene "--headless".
    // `i` is captured by reference, so the loop then skips the value. On null, `error` is already
    // set and the caller only has to return.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        *error = arg + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--fullscreen") {
      cl.fullscreen = true;
    } else if (arg == "--profile") {
      const char* v = value("a file path");
      if (!v) return std::nullopt;
      // An empty path would quietly fall back to the player's real save.
      if (!*v) {
        *error = "--profile needs a file path, not an empty text";
        return std::nullopt;
      }
      cl.profilePath = v;
    } else if (arg == "--seed") {
      const char* v = value("a number");
      std::int64_t n;
      if (!v) return std::nullopt;
      // `n` has no value until ParseInt succeeds, so the parse must stay left of the range test.
      if (!ParseInt(v, &n) || n < 0) {
        *error = "--seed needs a whole number of 0 or more, not \"" + std::string(v) + "\"";
        return std::nullopt;
      }
      cl.seed = static_cast<std::uint64_t>(n);
      // Tells "--seed 0" apart from no seed at all, since both leave `seed` at 0.
      cl.seedGiven = true;
    } else if (arg == "--script") {
      const char* v = value("a file or -");
      if (!v) return std::nullopt;
      if (!*v) {
        *error = "--script needs a file or -, not an empty text";
        return std::nullopt;
      }
      cl.script = v;
    } else if (arg == "--clock") {
      const char* v = value("an ISO-8601 date and time");
      if (!v) return std::nullopt;
      if (!*v) {
        *error = "--clock needs a date like 2026-12-23T10:00:00+01:00, not an empty text";
        return std::nullopt;
      }
      // Only an empty text is refused here; a malformed date passes through as written.
      cl.clock = v;
    } else if (arg == "--scene") {
      const char* v = value("a scene name");
      if (!v) return std::nullopt;
      cl.scene = v;
    } else if (arg == "--mode") {
      const char* v = value("1, 2 or 3");
      std::int64_t n;
      if (!v) return std::nullopt;
      if (!ParseInt(v, &n) || n < 1 || n > 3) {
        *error = "--mode is 1 (story), 2 (infinity) or 3 (arena), not \"" + std::string(v) + "\"";
        return std::nullopt;
      }
      cl.mode = static_cast<int>(n);
    } else if (arg == "--story-level") {
      const char* v = value("a level from 1 to 120");
      std::int64_t n;
      if (!v) return std::nullopt;
      if (!ParseInt(v, &n) || n < 1 || n > 120) {
        *error = "--story-level runs from 1 to 120, not \"" + std::string(v) + "\"";
        return std::nullopt;
      }
      cl.storyLevel = static_cast<int>(n);
    } else if (arg == "--frames") {
      const char* v = value("a number");
      std::int64_t n;
      if (!v) return std::nullopt;
      if (!ParseInt(v, &n) || n < 0) {
        *error = "--frames needs a whole number of 0 or more";
        return std::nullopt;
      }
      // 0 is a real count, distinct from the default -1 that sets no limit.
      cl.frames = n;
    } else if (arg == "--window") {
      const char* v = value("a size like 800x600");
      if (!v) return std::nullopt;
      const std::string size = v;
      // Splits at the first x: "800x600x2" leaves "600x2" for the height, which ParseInt refuses,
      // as it does the empty width of "x600".
      const std::size_t x = size.find('x');
      std::int64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(size.substr(0, x).c_str(), &w) ||
          !ParseInt(size.substr(x + 1).c_str(), &h) || w < 160 || h < 160 || w > 8192 || h > 8192) {
        *error = "--window needs a size like 800x600, each side 160 to 8192 pixels";
        return std::nullopt;
      }
      cl.windowWidth = static_cast<int>(w);
      cl.windowHeight = static_cast<int>(h);
    } else if (arg == "--font") {
      const char* v = value("a font file");
      if (!v) return std::nullopt;
      cl.fontPath = v;
    } else {
      *error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  // A mode not given is compared as story: "--scene Infi_Arena" alone is refused, "--scene Level"
  // alone passes. `cl.mode` itself stays 0.
  if (std::string why = SceneModeProblem(cl.scene, cl.mode == 0 ? 1 : cl.mode); !why.empty()) {
    *error = "--scene " + cl.scene + " " + why + " (give it with --mode)";
    return std::nullopt;
  }
  return cl;
}

// The answer is a sentence fragment: callers put the scene's name before it and how to set the
// mode after it. Names other than these two give an empty text, even if no such scene exists.
std::string SceneModeProblem(const std::string& scene, int mode) {
  if (scene == "Infi_Arena" && mode != 2 && mode != 3)
    return "is the infinity or the arena screen: it needs mode 2 or 3";
  if (scene == "Level" && mode != 1) return "is the story screen: it needs mode 1";
  return {};
}
