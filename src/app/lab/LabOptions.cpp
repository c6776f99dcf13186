/*
 * Turns the command line into a LabOptions, or into one error text for the caller to print. The
 * arguments are read once from left to right, and each option checks its own value on the spot.
 * Whatever depends on several options, such as the level range against the mode, waits until the
 * loop is done, so the order of the options does not matter. When an option is repeated the last
 * value wins, except that profile files add up.
 */
#include "app/lab/LabOptions.h"

#include <charconv>

namespace {

// The whole string has to be a number: from_chars stops at the first character it cannot use, so
// "12x" fails the end test, and a value too large for 64 bits fails on `ec`. `*out` may already be
// written when this returns false, so look at the result first.
bool ToInt(const std::string& s, std::int64_t* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// Both the default range and the upper limit for --levels come from here; the usage text repeats
// the numbers.
int LastLevelOf(int mode) { return mode == 3 ? 48 : 120; }

const char* LabUsageText() {
  return "usage: strikeline lab [options]\n"
         "\n"
         "Plays many headless bot battles per level and reports how hard each level is for a\n"
         "player of a given strength: a CSV table, an SVG chart and a short summary. Every battle\n"
         "runs on a profile of its own in memory; no save is read or written.\n"
         "\n"
         "options:\n"
         "  --mode M              story, infinity or arena (default: story)\n"
         "  --levels A-B          the levels to play, or one level N (default: all of the mode:\n"
         "                        1-120, arena 1-48)\n"
         "  --battles N           battles per level and profile (default: 20)\n"
         "  --seed N              the same seed gives the same tables, whatever the workers (default: 1)\n"
         "  --path greedy         a player who starts fresh, spends each battle's earnings on the\n"
         "                        cheapest upgrade the balances allow, and moves to the next level\n"
         "                        once a battle is won (the default when no --profile-levels is given)\n"
         "  --profile-levels FILE a player of fixed strength: one JSON object of track levels such as\n"
         "                        {\"ATTACK_LEVEL\": 120, \"HP_LEVEL\": 120, \"SKILL_1\": 4}; may be repeated\n"
         "  --workers N           battles at once, each in a process of its own (default: one per core)\n"
         "  --out DIR             where lab.csv, battles.csv, path.csv and lab.svg go (default: lab-out)\n"
         "  --max-seconds S       game time a battle may take before it counts as having no result\n"
         "                        (default: 900)\n"
         "  --help                print this text and exit\n"
         "exit codes: 0 done, 1 a battle failed (the game threw or its process died), 2 a bad command\n"
         "  line or levels file, 4 the game could not start or the results could not be written\n";
}

std::optional<LabOptions> ParseLabOptions(const std::vector<std::string>& args, std::string* error) {
  LabOptions o;
  // Sets the message and returns nullopt, so that `return fail(...)` ends the parse in one step.
  // `*error` is left alone on success.
  auto fail = [&](std::string why) {
    *error = std::move(why);
    return std::nullopt;
  };
  bool levelsGiven = false;
  std::int64_t first = 0, last = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves `i` on to the value it returns, so an option may call it only once. The next argument
    // is taken whatever it looks like, even with leading dashes; null means the command line has
    // ended.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    // The order of the tests matters: `*out` is compared only after a value was found and parsed.
    // Both limits are allowed values.
    auto wholeNumber = [&](std::int64_t lo, std::int64_t hi, std::int64_t* out) {
      const std::string* v = value();
      return v && ToInt(*v, out) && *out >= lo && *out <= hi;
    };
    std::int64_t n = 0;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so an error in a later argument is still reported instead of
      // the help.
      o.help = true;
    } else if (arg == "--mode") {
      const std::string* v = value();
      if (!v) return fail("--mode needs story, infinity or arena");
      if (*v == "story" || *v == "1")
        o.mode = 1;
      else if (*v == "infinity" || *v == "2")
        o.mode = 2;
      else if (*v == "arena" || *v == "3")
        o.mode = 3;
      else
        return fail("--mode is story, infinity or arena, not \"" + *v + "\"");
      // The word is stored even when the mode was given as a number, since messages and the chart
      // title use it.
      o.modeName = o.mode == 1 ? "story" : o.mode == 2 ? "infinity" : "arena";
    } else if (arg == "--levels") {
      const std::string* v = value();
      if (!v) return fail("--levels needs A-B or N");
      // The first dash splits the range: "5-12" gives 5 and 12, and a lone "7" sets both ends to
      // 7. "-5" and "5-" leave one side empty, which ToInt refuses.
      const std::size_t dash = v->find('-');
      const bool ok = dash == std::string::npos
                          ? ToInt(*v, &first) && (last = first, true)
                          : ToInt(v->substr(0, dash), &first) && ToInt(v->substr(dash + 1), &last);
      if (!ok || first < 1 || last < first)
        return fail("--levels needs A-B with 1 <= A <= B, or N, not \"" + *v + "\"");
      levelsGiven = true;
    } else if (arg == "--battles") {
      if (!wholeNumber(1, 10000, &n)) return fail("--battles needs a whole number from 1 to 10000");
      o.battles = static_cast<int>(n);
    } else if (arg == "--seed") {
      // The number is parsed as signed, so the largest seed is INT64_MAX; with negatives refused,
      // the cast below keeps the value.
      if (!wholeNumber(0, INT64_MAX, &n)) return fail("--seed needs a whole number of 0 or more");
      o.seed = static_cast<std::uint64_t>(n);
    } else if (arg == "--path") {
      const std::string* v = value();
      if (!v || *v != "greedy") return fail("--path knows one path: greedy");
      o.greedy = true;
    } else if (arg == "--profile-levels") {
      const std::string* v = value();
      if (!v) return fail("--profile-levels needs a file");
      o.profileFiles.push_back(*v);
    } else if (arg == "--workers") {
      // Zero is refused here because RunLab reads it as "not given" and takes one worker per core.
      if (!wholeNumber(1, 1024, &n)) return fail("--workers needs a whole number from 1 to 1024");
      o.workers = static_cast<int>(n);
    } else if (arg == "--out") {
      const std::string* v = value();
      if (!v || v->empty()) return fail("--out needs a folder");
      o.out = *v;
    } else if (arg == "--max-seconds") {
      if (!wholeNumber(1, 86400, &n)) return fail("--max-seconds needs a whole number of seconds from 1 to 86400");
      o.maxSeconds = static_cast<double>(n);
    } else {
      return fail("unknown lab option \"" + arg + "\"");
    }
  }
  // Only now is the mode final: "--levels 1-60 --mode arena" fails because 60 is above 48, just as
  // it does with the two options swapped.
  const int top = LastLevelOf(o.mode);
  if (levelsGiven) {
    if (last > top) return fail(o.modeName + " levels run from 1 to " + std::to_string(top));
    // `last` is at most `top` by now, so both casts to int fit.
    o.firstLevel = static_cast<int>(first);
    o.lastLevel = static_cast<int>(last);
  } else {
    o.firstLevel = 1;
    o.lastLevel = top;
  }
  // Without a profile file the greedy path is the only player left to run. Giving both options
  // keeps both.
  if (o.profileFiles.empty()) o.greedy = true;
  return o;
}
