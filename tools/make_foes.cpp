// Writes the foes' content from one table: rigs/foes.json (skins), animation/foes.json (clips and
// controllers) and templates/foes.json (the 41 enemy templates, the 48 boss templates, their skill
// balls and the boss projectile).
//
// Usage: make_foes [ASSETS_DIR]   (default: the source tree's assets/)
//
// Run it after changing a row; the generated files are committed so the game never runs it. All
// three files are built in memory first and each is written to a temporary file that replaces the
// old one only once it is complete, so a failed run leaves the committed content as it was.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#ifndef STRIKELINE_ASSETS_DIR
// Turns small fighter tables into three JSON files. run() takes rows from enemies() and bosses(),
// makes a skin and a template for each, then adds one set of clips and one controller per side,
// and writes files once all the data is built. The pieces refer to each other by plain strings:
// skin names, ball names, controller names, clip names and child paths. Renaming one end therefore
// means renaming the other, since nothing here cross-checks them. The path below is a fallback and
// must stay a string literal, because the usage text joins it to its neighbours.
#define STRIKELINE_ASSETS_DIR "assets"
#endif

namespace {

// Insertion-ordered objects: the files keep the key order they were always written in, so a
// regenerated file diffs cleanly against the committed one.
using J = nlohmann::ordered_json;
namespace fs = std::filesystem;

const char* const INK = "#160f2e";

// Copied in this order into every foe's controller, enemy and boss alike, so moving an entry
// changes its position in all the fighter templates.
const char* const SOUNDS[] = {"foe_punch_1", "foe_punch_2",     "foe_hurt",         "foe_charge",
                              "foe_block",   "foe_flash_begin", "foe_flash_attack", "foe_death",
                              "foe_skill_1", "foe_sword",       "foe_beam",         "foe_shoot",
                              "foe_kam",     "foe_spirit_boom", "foe_skill_3_begin"};

// One hue per chapter, so each chapter's roster and its bosses read as one band of foes.
const double CHAPTER_HUES[] = {0.6, 0.08, 0.33, 0.0, 0.75, 0.12, 0.48, 0.9};

// skin() picks one of these outlines with a remainder of 5, so adding or removing an outline means
// changing that number too.
J hairs() {
  return J::array({
      J{{-0.28, 0.3}, {-0.2, 0.58}, {0.05, 0.64}, {0.26, 0.5}, {0.22, 0.38}, {0.0, 0.46}, {-0.12, 0.36}},
      J{{-0.3, 0.32}, {-0.42, 0.72}, {-0.1, 0.6}, {0.0, 0.86}, {0.12, 0.6}, {0.34, 0.7}, {0.26, 0.36}},
      J{{-0.3, 0.45}, {-0.22, 0.62}, {-0.12, 0.5}, {0.0, 0.66}, {0.1, 0.5}, {0.22, 0.62}, {0.3, 0.45}},
      J{{-0.27, 0.34}, {-0.55, 0.55}, {-0.35, 0.62}, {-0.05, 0.66}, {0.24, 0.52}, {0.2, 0.36}},
      J{{-0.26, 0.36}, {-0.52, 0.5}, {-0.48, 0.28}, {-0.2, 0.22}},
  });
}

// Bosses cycle through these by index. skin() compares against "brute" and "shadow_ninja" by
// spelling, so a renamed base would quietly take the other branch there.
const char* const BASES[] = {"hero", "shadow_ninja", "brute"};

// ----------------------------------------------------------------------------------- helpers

// An array built element by element; a brace pair whose first item is a string would otherwise
// turn into an object.
J arr(std::initializer_list<J> items) {
  // Starting from an explicit array keeps an empty list as [] in the file; a default value would
  // be written as null.
  J a = J::array();
  for (const J& item : items) a.push_back(item);
  return a;
}

// Changes `a` in place and copies the items in. The two arguments must be different values,
// because growing an array while looping over it would invalidate the loop.
J& append(J& a, const J& more) {
  for (const J& item : more) a.push_back(item);
  return a;
}

// numbered("Enemy_A", 3) gives "Enemy_A03", and with "%d" numbered("Foe_Ball_1_C", 3) gives
// "Foe_Ball_1_C3". The format must take exactly one int; only the number goes through the small
// buffer, so the prefix may be of any length.
std::string numbered(const char* prefix, int n, const char* format = "%02d") {
  char buf[16];
  std::snprintf(buf, sizeof buf, format, n);
  return std::string(prefix) + buf;
}

// The colours were tuned with these exact conversions: the hue wraps like a floored modulo, the
// channels are truncated, not rounded, to bytes, and the HSV steps follow the usual six-sector
// formula operation for operation so every byte comes out the same.
double floorMod1(double x) {
  // fmod keeps the sign of its input, so a hue of -0.05 (chapter hue 0.0 shifted down) comes out
  // as -0.05 and needs the added 1 to become 0.95.
  double m = std::fmod(x, 1.0);
  if (m != 0.0) {
    if (m < 0.0) m += 1.0;
  } else {
    // Turns a possible negative zero into plain zero.
    m = 0.0;
  }
  return m;
}

// Takes hue, saturation and value as fractions and returns channels from 0 to 1. For h 0.6, s
// 0.75, v 0.85 the sector is 3 and f about 0.6, so p is 0.2125 and q 0.4675; the result is r = p,
// g = q, b = v.
void hsvToRgb(double h, double s, double v, double& r, double& g, double& b) {
  // Without saturation the hue has no effect and the colour is a grey.
  if (s == 0.0) {
    r = g = b = v;
    return;
  }
  // The whole part of h * 6 is the sector and the remainder `f` is how far into it the hue lies.
  long long i = static_cast<long long>(h * 6.0);
  double f = (h * 6.0) - static_cast<double>(i);
  double p = v * (1.0 - s);
  double q = v * (1.0 - s * f);
  double t = v * (1.0 - s * (1.0 - f));
  // Folds the sector into 0 to 5. A hue of exactly 1.0 gives sector 6, which becomes 0 and so the
  // same red as hue 0.
  i = ((i % 6) + 6) % 6;
  switch (i) {
    case 0:
      r = v, g = t, b = p;
      return;
    case 1:
      r = q, g = v, b = p;
      return;
    case 2:
      r = p, g = v, b = t;
      return;
    case 3:
      r = p, g = q, b = v;
      return;
    case 4:
      r = t, g = p, b = v;
      return;
    // Sector 5, the last one left after the folding above.
    default:
      r = v, g = p, b = q;
      return;
  }
}

double clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }

// The hue may be any number because it wraps, while saturation and value are clamped. That keeps
// each channel within 0 to 255, so it fits two hex digits.
std::string hexc(double h, double s, double v) {
  double r = 0, g = 0, b = 0;
  hsvToRgb(floorMod1(h), clamp01(s), clamp01(v), r, g, b);
  // Seven characters of "#rrggbb" and the terminator fill this exactly; adding an alpha pair here
  // would need a larger buffer. Callers that want alpha append it to the returned string.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(r * 255), static_cast<int>(g * 255),
                static_cast<int>(b * 255));
  return buf;
}

// Rounds to three decimals on the exact binary value, ties to even, the way the tuned numbers
// were produced: printf's correctly rounded decimal, read back.
double round3(double x) {
  // Reading the text back gives the double nearest to the short decimal, so the JSON shows it
  // without a long tail. The second boss's 0.8 + 0.7 / 47 is 0.81489..., which becomes 0.815.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", x);
  return std::strtod(buf, nullptr);
}

// --------------------------------------------------------------------------------------- skins

J skin(const std::string& name, const std::string& base, double hue, int k, bool boss) {
  // A skin: the chapter's hue, shifted per fighter; bosses get darker armour and bright trim.
  double h = hue + 0.05 * ((k % 3) - 1);
  // The shift above is -0.05, 0 or +0.05 as k % 3 is 0, 1 or 2. Enemy_A02 has k 1 in chapter 1, so
  // its hue stays 0.6 and this gives #3677d8: 54, 119 and 216 after truncation.
  std::string top = hexc(h, 0.75, !boss ? 0.85 : 0.55);
  std::string topDark = hexc(h, 0.8, !boss ? 0.65 : 0.4);
  // Half a turn round the hue circle gives the contrasting colour. Both trouser shades take the
  // same k step, so the back leg stays 0.07 darker in value than the front one.
  std::string trousers = hexc(h + 0.5, 0.45, 0.35 + 0.05 * (k % 3));
  std::string trousersDark = hexc(h + 0.5, 0.5, 0.28 + 0.05 * (k % 3));
  const char* const tones[] = {"#f2c29b", "#d9a07a", "#a8734f", "#e8b48a", "#c68b62"};
  // Brutes are the monsters of the roster: tinted hides instead of human skin.
  const char* const monster[] = {"#8fd16f", "#b7c4e8", "#e88f7a", "#c9a0e8"};
  // The chapter hue offsets the choice so that chapters do not start on the same tone: Enemy_A01
  // has k 0 and hue 0.6, so (0 + 6) % 5 picks entry 1. Neither k nor the hue may be negative, or
  // the index could be too. The remainders 4 and 5 must match the lengths of the two lists.
  std::string skinTone = base == "brute" ? monster[k % 4] : tones[(k + static_cast<int>(hue * 10)) % 5];
  // Ordinary hair steps through four values from 0.3 to 0.75, while a boss's hair is at full
  // brightness.
  std::string hair = !boss ? hexc(h + 0.3, 0.6, 0.3 + 0.15 * (k % 4)) : hexc(h + 0.15, 0.9, 1.0);
  std::string trim = hexc(h + 0.5, 0.9, 1.0);
  // The offset of 3 means a boss and an enemy with the same k never share an outline: for k 0 they
  // take entries 3 and 0.
  J hairPoints = hairs()[static_cast<std::size_t>((k + (boss ? 3 : 0)) % 5)];

  J parts = J::object();
  // The inner pair starts with a string, so the library reads the braces as an object with one
  // key. This is the conversion that arr() exists to avoid, and here it is wanted.
  parts["torso"] = {{"fill", top}};
  parts["arm_back_upper"] = {{"fill", topDark}};
  parts["arm_front_upper"] = {{"fill", top}};
  parts["leg_back_upper"] = {{"fill", trousersDark}};
  parts["leg_front_upper"] = {{"fill", trousers}};
  parts["leg_back_lower"] = {{"fill", trousersDark}};
  parts["leg_front_lower"] = {{"fill", trousers}};
  parts["hair"] = {{"points", hairPoints}, {"fill", hair}};
  parts["band"] = {{"fill", trim}};
  parts["belt"] = {{"fill", boss ? trim : std::string("#1c1a24")}};
  // A shadow_ninja skin gets no entries for the head and forearms, so no skin tone is written for
  // it.
  if (base != "shadow_ninja") {
    parts["head"] = {{"fill", skinTone}};
    parts["arm_back_lower"] = {{"fill", skinTone}};
    parts["arm_front_lower"] = {{"fill", skinTone}};
  }
  // This has to come after the fills above. Assigning an entry replaces it whole, so a size set
  // earlier would be lost, whereas here the size joins the fill already there.
  if (boss) {
    // Shoulder armour: broader upper arms and fists in the trim colour.
    parts["arm_back_upper"]["size"] = arr({0.3, 0.5});
    parts["arm_front_upper"]["size"] = arr({0.3, 0.5});
    parts["fist_back"] = {{"fill", trim}};
    parts["fist_front"] = {{"fill", trim}};
    parts["eye"] = {{"fill", "#ff4b5c"}, {"size", arr({0.1, 0.07})}};
  }
  J out = J::object();
  out["name"] = name;
  out["base"] = base;
  out["parts"] = std::move(parts);
  return out;
}

// One ordinary enemy before it is expanded into a skin and a template.
struct EnemyRow {
  std::string name;
  // Counted from 1 to 8; run() subtracts one to index the hue table and uses the number as it is
  // in ball names.
  int chapter;
  // A running number across the three lists, 0 to 40, which varies colours and hair; it is not the
  // number in the name.
  int k;
  std::string base;
  // The size before the extra 6% that run() gives elites.
  double scale;
  bool elite;
};

std::vector<EnemyRow> enemies() {
  // The 41 ordinary enemies: 21 of the first roster list, 12 of the second, 8 of the third,
  // each tagged with the chapter (its slot in the chapter table) it belongs to.
  const int ch1[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8};
  // The numbers added to `i` below, 21 and 33, are the lengths of the lists that come before. If a
  // list grows, they must grow with it, or two enemies would share a k.
  const int ch2[] = {1, 2, 3, 4, 5, 5, 6, 6, 7, 7, 8, 8};
  const int ch3[] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<EnemyRow> rows;
  int i = 0;
  // The sixth entry has i 5, so it becomes Enemy_A06 of chapter 3, a shadow_ninja with scale 1.02.
  for (int c : ch1) {
    rows.push_back(
        {numbered("Enemy_A", i + 1), c, i, i % 2 == 0 ? "hero" : "shadow_ninja", 1.0 + 0.01 * (i % 3), false});
    ++i;
  }
  // Names restart at 01 for each list, while k carries on through the added offset.
  i = 0;
  // The fifth entry, for instance, is Enemy_B05 with chapter 5 and k 25, the first elite of this
  // list.
  for (int c : ch2) {
    // The second roster's fighters turn elite from chapter 5 on.
    rows.push_back({numbered("Enemy_B", i + 1), c, i + 21, "shadow_ninja", 1.05, c >= 5});
    ++i;
  }
  i = 0;
  // Enemy_C02 has chapter 2 and k 34, and as an elite its final scale is 1.12 * 1.06 = 1.1872.
  for (int c : ch3) {
    // The heavy of each chapter: a brute, elite from chapter 2 on.
    rows.push_back({numbered("Enemy_C", i + 1), c, i + 33, "brute", 1.12, c >= 2});
    ++i;
  }
  return rows;
}

// Like an enemy row, but it carries its own controller values because they change from boss to
// boss.
struct BossRow {
  std::string name;
  int chapter;
  int k;
  std::string base;
  double scale;
  // run() appends the three ball names to this object before building the template, so they come
  // last.
  J fields;  // the controller's tuning, in the order the template lists it
};

std::vector<BossRow> bosses() {
  std::vector<BossRow> rows;
  for (int i = 0; i < 48; ++i) {
    // Integer division groups the indexes: 0 to 5 give chapter 1, and 42 to 47 give chapter 8.
    int c = i / 6 + 1;  // story: six bosses per chapter
    // Runs from exactly 0 for the first boss to exactly 1 for the last. Dividing by 47 rather than
    // 48 makes the end values reachable, so x_Health_Main_Boss goes from 0.8 to 1.5. A change in
    // the number of bosses has to change this divisor as well.
    double t = i / 47.0;
    J fields = J::object();
    fields["x_Health_Main_Boss"] = round3(0.8 + 0.7 * t);
    fields["skill_2_PhanTram_Damage"] = round3(1.0 + 0.8 * t);
    fields["skill_3_PhanTram_Damage"] = round3(1.2 + 1.0 * t);
    fields["pos_Skill_3_Spawn"] = arr({1.2, 1.1});
    fields["skill_1_Need_Score"] = 3;
    // The switch from 2 to 3 comes with Boss_25, the first boss of chapter 5.
    fields["skill_2_Need_Score"] = i < 24 ? 2 : 3;
    // Boss_25 has i 24, so t is about 0.511, the base is "hero" and the scale is 1.453.
    rows.push_back({numbered("Boss_", i + 1), c, i, BASES[i % 3], round3(1.3 + 0.3 * t), std::move(fields)});
  }
  return rows;
}

// --------------------------------------------------------------------------------------- clips
const std::string ARM_F = "Body/Pose/hips/torso/upper_arm_front";
// These strings are initialised from top to bottom, so each parent path must stay above the paths
// built from it.
const std::string ARM_F_LOW = ARM_F + "/lower_arm_front";
const std::string ARM_B = "Body/Pose/hips/torso/upper_arm_back";
const std::string ARM_B_LOW = ARM_B + "/lower_arm_back";
const std::string LEG_F = "Body/Pose/hips/upper_leg_front";
const std::string LEG_F_LOW = LEG_F + "/lower_leg_front";
const std::string LEG_B = "Body/Pose/hips/upper_leg_back";
const std::string LEG_B_LOW = LEG_B + "/lower_leg_back";
const std::string TORSO = "Body/Pose/hips/torso";
const std::string HIPS = "Body/Pose/hips";
// "Body" and "Pose" are the child names that fighterTemplate() gives, so the two places must
// agree.
const std::string POSE = "Body/Pose";

// Key frames are [time, value] pairs; each brace pair below becomes one of them.
J tr(const std::string& path, const char* prop, std::initializer_list<J> keys) {
  J out = J::object();
  out["path"] = path;
  out["property"] = prop;
  // Times are seconds from the start of the clip. arr() keeps the key frames a list even when
  // there is a single one, as in {{0, true}}.
  out["keys"] = arr(keys);
  return out;
}

// Switches an object on from `a` until `b`. The key at 0 states that it is off at the start, so
// the clip does not depend on how an earlier one left it. `a` must be above 0 and below `b`.
J window(const std::string& path, double a, double b) {
  return tr(path, "active", {{0, false}, {a, true}, {b, false}});
}

// Holds the pointer and not a copy of the text, so `call` needs a string that outlives the event;
// the tables use literals.
struct Event {
  double time;
  const char* call;
};

// Events are written in the order given, without sorting. A clip with no events still gets an
// empty list.
J clip(const std::string& name, double length, const std::vector<Event>& events, const J& tracks) {
  J ev = J::array();
  for (const Event& e : events) {
    J one = J::object();
    one["time"] = e.time;
    one["call"] = e.call;
    ev.push_back(std::move(one));
  }
  J out = J::object();
  out["name"] = name;
  out["length"] = length;
  out["events"] = std::move(ev);
  out["tracks"] = tracks;
  return out;
}

// Called once for each side; both results end up in one clip list, which is why the names need a
// side prefix. Apart from the attack timing, the third skill and the summon, the two sides get the
// same motion.
J foeClips(bool boss) {
  // Clips of one side; the boss's attacks are a touch faster and heavier.
  const double f = boss ? 0.85 : 1.0;
  // controller() builds the same prefixes with a helper of its own, so a change here has to be
  // made there too.
  auto n = [boss](const char* s) { return std::string(boss ? "Boss" : "Foe") + "_" + s; };
  // Only the four At_ clips are scaled, so a boss's At_2 lasts 0.425 instead of 0.5. The length,
  // the closing event and the last keys pass the same number through here and therefore round to
  // the same value.
  auto r = [f](double x) { return round3(x * f); };
  J out = J::array();
  // Looping clips end on the values they began with, so there is no jump when they start over.
  out.push_back(clip(n("Idle"), 1.0, {},
                     arr({tr(TORSO, "rotation", {{0, -4}, {0.5, -7}, {1.0, -4}}),
                          tr(HIPS, "y", {{0, 1.02}, {0.5, 0.98}, {1.0, 1.02}})})));
  // The legs swing in opposite phase, and the hips rise twice per cycle, at 0.125 and 0.375, once
  // for each step.
  out.push_back(clip(n("Walk"), 0.5, {},
                     arr({tr(LEG_F, "rotation", {{0, 35}, {0.25, -25}, {0.5, 35}}),
                          tr(LEG_B, "rotation", {{0, -25}, {0.25, 35}, {0.5, -25}}),
                          tr(LEG_F_LOW, "rotation", {{0, -10}, {0.25, -40}, {0.5, -10}}),
                          tr(ARM_F, "rotation", {{0, 10}, {0.25, 50}, {0.5, 10}}),
                          tr(ARM_B, "rotation", {{0, 60}, {0.25, 20}, {0.5, 60}}),
                          tr(HIPS, "y", {{0, 1.02}, {0.125, 1.07}, {0.25, 1.02}, {0.375, 1.07}, {0.5, 1.02}})})));
  out.push_back(
      clip(n("Back"), 0.4, {},
           arr({tr(LEG_F, "rotation", {{0, -20}, {0.2, 30}, {0.4, -20}}),
                tr(LEG_B, "rotation", {{0, 30}, {0.2, -20}, {0.4, 30}}), tr(TORSO, "rotation", {{0, 8}, {0.4, 8}})})));
  // The four punches share one hit box. Each opens it around the moment the limb is stretched out
  // and closes it before EndAttack.
  const std::string hit = "Hit_At";
  // Four punches: jab, cross, kick, uppercut. The blow lands at 40% and ends the move.
  out.push_back(clip(n("At_1"), r(0.45), {{r(0.12), "Add_Sound_Punch"}, {r(0.45), "EndAttack"}},
                     arr({tr(ARM_F, "rotation", {{0, 30}, {r(0.15), 92}, {r(0.3), 92}, {r(0.45), 30}}),
                          tr(ARM_F_LOW, "rotation", {{0, 105}, {r(0.15), 0}, {r(0.3), 0}, {r(0.45), 105}}),
                          window(hit, r(0.14), r(0.26))})));
  out.push_back(
      clip(n("At_2"), r(0.5), {{r(0.15), "Add_Sound_Punch"}, {r(0.5), "EndAttack"}},
           arr({tr(ARM_B, "rotation", {{0, 45}, {r(0.18), 95}, {r(0.32), 95}, {r(0.5), 45}}),
                tr(ARM_B_LOW, "rotation", {{0, 95}, {r(0.18), 0}, {r(0.32), 0}, {r(0.5), 95}}),
                tr(TORSO, "rotation", {{0, -4}, {r(0.18), -16}, {r(0.5), -4}}), window(hit, r(0.16), r(0.3))})));
  out.push_back(
      clip(n("At_3"), r(0.6), {{r(0.2), "Add_Sound_Punch"}, {r(0.6), "EndAttack"}},
           arr({tr(LEG_F, "rotation", {{0, 24}, {r(0.22), 100}, {r(0.38), 100}, {r(0.6), 24}}),
                tr(LEG_F_LOW, "rotation", {{0, -22}, {r(0.22), 0}, {r(0.38), 0}, {r(0.6), -22}}),
                tr(TORSO, "rotation", {{0, -4}, {r(0.22), 14}, {r(0.6), -4}}), window(hit, r(0.2), r(0.36))})));
  // The hips dip to 0.92 and then rise to 1.1 at the moment the arm reaches 150, which gives the
  // blow its lift.
  out.push_back(clip(n("At_4"), r(0.55), {{r(0.2), "Add_Sound_Punch"}, {r(0.55), "EndAttack"}},
                     arr({tr(ARM_F, "rotation", {{0, 30}, {r(0.1), 10}, {r(0.22), 150}, {r(0.38), 150}, {r(0.55), 30}}),
                          tr(ARM_F_LOW, "rotation", {{0, 105}, {r(0.22), 20}, {r(0.55), 105}}),
                          tr(HIPS, "y", {{0, 1.02}, {r(0.1), 0.92}, {r(0.22), 1.1}, {r(0.55), 1.02}}),
                          window(hit, r(0.2), r(0.34))})));
  // Skill 1: one or two energy balls from the front hand.
  J aim = arr({tr(ARM_F, "rotation", {{0, 30}, {0.12, 90}, {0.5, 90}, {0.6, 30}}),
               tr(ARM_F_LOW, "rotation", {{0, 105}, {0.12, 10}, {0.5, 10}, {0.6, 105}})});
  // The ball's event at 0.25 falls within the time the arm is held out, 0.12 to 0.5; moving either
  // one means checking the other.
  out.push_back(clip(n("Skill_1_1"), 0.6, {{0.25, "E_Skill_1_Active"}, {0.6, "End_Skill"}}, aim));
  // The same call appears twice, so this clip asks for two balls. The back arm is up by 0.3, in
  // time for the second at 0.45.
  out.push_back(clip(n("Skill_1_2"), 0.75,
                     {{0.22, "E_Skill_1_Active"}, {0.45, "E_Skill_1_Active"}, {0.75, "End_Skill"}},
                     arr({tr(ARM_F, "rotation", {{0, 30}, {0.12, 90}, {0.65, 90}, {0.75, 30}}),
                          tr(ARM_B, "rotation", {{0, 45}, {0.3, 90}, {0.65, 90}, {0.75, 45}}),
                          tr(ARM_F_LOW, "rotation", {{0, 105}, {0.12, 10}, {0.75, 105}}),
                          tr(ARM_B_LOW, "rotation", {{0, 95}, {0.3, 10}, {0.75, 95}})})));
  // Skill 2: a sword slash at close range, then a heavy ball.
  out.push_back(clip(n("Skill_2"), 1.0,
                     {{0.05, "Add_Sound_Skill_2_Sword"},
                      {0.4, "Add_Sound_Skill_2_Beam"},
                      {0.55, "E_Skill_2_Active"},
                      {1.0, "End_Skill"}},
                     arr({tr(ARM_F, "rotation", {{0, 30}, {0.1, 170}, {0.25, 60}, {0.45, 95}, {0.85, 95}, {1.0, 30}}),
                          tr(ARM_F_LOW, "rotation", {{0, 105}, {0.1, 0}, {0.85, 0}, {1.0, 105}}),
                          tr(ARM_B, "rotation", {{0, 45}, {0.45, 95}, {0.85, 95}, {1.0, 45}}),
                          tr(TORSO, "rotation", {{0, -4}, {0.1, 10}, {0.25, -18}, {1.0, -4}}),
                          window("Hit_Skill_2", 0.12, 0.28), window("Fx_Slash", 0.1, 0.3)})));
  // Skill 3: both hands cupped back, then pushed out. The enemy's is a beam; the boss's
  // launches its projectile.
  std::vector<Event> s3Events = {{0.0, "Add_Sound_Skill_3_Begin"}, {0.35, "Add_Sound_Skill_3_Kam"}, {1.3, "End_Skill"}};
  // Motion shared by both sides. The arms are drawn back until 0.6 and pushed out at 0.7, the time
  // used below for the beam or the projectile, so these keys and those events move together.
  J s3Tracks = arr({tr(ARM_F, "rotation", {{0, 30}, {0.3, -30}, {0.6, -30}, {0.7, 90}, {1.15, 90}, {1.3, 30}}),
                    tr(ARM_B, "rotation", {{0, 45}, {0.3, -20}, {0.6, -20}, {0.7, 90}, {1.15, 90}, {1.3, 45}}),
                    tr(ARM_F_LOW, "rotation", {{0, 105}, {0.3, 60}, {0.7, 0}, {1.15, 0}, {1.3, 105}}),
                    tr(ARM_B_LOW, "rotation", {{0, 95}, {0.3, 60}, {0.7, 0}, {1.15, 0}, {1.3, 95}}),
                    tr(HIPS, "y", {{0, 1.02}, {0.3, 0.9}, {0.6, 0.9}, {0.7, 1.02}})});
  // The branches follow the template: a boss has no Hit_Skill_3 or Fx_Beam child, so tracks for
  // them belong to the enemy alone.
  if (boss) {
    s3Events.push_back({0.7, "E_Skill_3_Active"});
    s3Tracks.push_back(window("Fx_Charge", 0.2, 0.7));
  } else {
    s3Events.push_back({0.7, "Add_Sound_Skill_3_Sprit_Boom"});
    // The hit box is live from 0.72 to 1.1, inside the beam's 0.7 to 1.12, so it cannot hit while
    // the beam is hidden.
    s3Tracks.push_back(window("Hit_Skill_3", 0.72, 1.1));
    s3Tracks.push_back(window("Fx_Beam", 0.7, 1.12));
    s3Tracks.push_back(window("Fx_Charge", 0.2, 0.7));
  }
  out.push_back(clip(n("Skill_3"), 1.3, s3Events, s3Tracks));
  // Charge: a looping crouch with the aura flaring; every loop may end it.
  out.push_back(
      clip(n("Power_Up"), 0.5, {{0.0, "Add_Sound_Saiyan"}, {0.48, "Check_End_Power_Up"}},
           arr({tr(ARM_F, "rotation", {{0, 20}, {0.5, 20}}), tr(ARM_B, "rotation", {{0, 30}, {0.5, 30}}),
                tr(ARM_F_LOW, "rotation", {{0, 140}, {0.5, 140}}), tr(HIPS, "y", {{0, 0.94}, {0.25, 0.9}, {0.5, 0.94}}),
                tr("Fx_Charge", "active", {{0, true}}), tr("Fx_Charge", "scaleX", {{0, 0.9}, {0.25, 1.2}, {0.5, 0.9}}),
                tr("Fx_Charge", "scaleY", {{0, 0.9}, {0.25, 1.2}, {0.5, 0.9}})})));
  // Teleport: squashed to a streak, moved, and back.
  J streak = arr({tr(POSE, "scaleX", {{0, 1}, {0.12, 0.08}, {0.2, 0.08}, {0.32, 1}}),
                  tr(POSE, "scaleY", {{0, 1}, {0.12, 1.5}, {0.2, 1.5}, {0.32, 1}})});
  // A teleport may be an escape from the middle of a hurt reaction, whose own end then never
  // comes: the teleport's end clears every special state, so the foe is back to its decisions.
  out.push_back(
      clip(n("Flash"), 0.35, {{0.16, "Add_Flash_Nomar"}, {0.34, "Check_Death_Enemy"}, {0.35, "End_Skill"}}, streak));
  // A copy, because append() changes its first argument; the arm tracks belong to the attack
  // version alone.
  J flashAt = streak;
  append(flashAt, arr({tr(ARM_F, "rotation", {{0, 30}, {0.3, 30}, {0.4, 95}, {0.6, 95}, {0.8, 30}}),
                       tr(ARM_F_LOW, "rotation", {{0, 105}, {0.4, 0}, {0.6, 0}, {0.8, 105}})}));
  // The body is back to full width at 0.32 and the arm is out by 0.4, so the strike starts after
  // the reappearance.
  out.push_back(clip(n("Flash_At"), 0.8,
                     {{0.16, "Add_Flash_Attack_1"}, {0.42, "Add_Flash_Attack_2"}, {0.8, "End_Skill"}}, flashAt));
  // Block: forearms up; the block's end clears whatever it interrupted.
  out.push_back(
      clip(n("Def"), 0.4, {{0.39, "Check_Death_Enemy"}, {0.4, "End_Skill"}},
           arr({tr(ARM_F, "rotation", {{0, 70}, {0.4, 70}}), tr(ARM_F_LOW, "rotation", {{0, 150}, {0.4, 150}}),
                tr(ARM_B, "rotation", {{0, 60}, {0.4, 60}}), tr(ARM_B_LOW, "rotation", {{0, 140}, {0.4, 140}}),
                tr(TORSO, "rotation", {{0, 6}, {0.4, 6}}), tr("Fx_Shield", "active", {{0, true}})})));
  // How far the body is thrown back, in degrees, and how long the reaction lasts.
  struct Hurt {
    int lean;
    double length;
  };
  const Hurt hurts[] = {{18, 0.35}, {26, 0.4}, {34, 0.45}};
  for (int i = 0; i < 3; ++i) {
    const int lean = hurts[i].lean;
    const double length = hurts[i].length;
    // For i 1 this is Hurt_2: the torso reaches -26 and the head -13 at 0.08, and both return by
    // 0.4, when End_Hurt_Enemy is called.
    out.push_back(clip(n(numbered("Hurt_", i + 1, "%d").c_str()), length, {{length, "End_Hurt_Enemy"}},
                       arr({tr(TORSO, "rotation", {{0, -4}, {0.08, -lean}, {length, -4}}),
                            tr("Body/Pose/hips/torso/head", "rotation", {{0, 4}, {0.08, -lean / 2.0}, {length, 4}}),
                            tr(ARM_F, "rotation", {{0, 30}, {0.08, -10}, {length, 30}})})));
  }
  out.push_back(clip(
      n("Death"), 1.0, {{1.0, "End_Death_Enemy_2"}},
      arr({tr(POSE, "rotation", {{0, 0}, {0.35, 80}, {1.0, 88}}), tr(POSE, "y", {{0, 0}, {0.35, 0.25}, {1.0, 0.2}}),
           tr(ARM_F, "rotation", {{0, 30}, {0.35, 150}, {1.0, 160}})})));
  // Holds the pose at 88 degrees, where the death clip ends, so a fallen foe does not stand up
  // between the two. The controller uses this clip for Death_Hold as well.
  out.push_back(
      clip(n("Reset_Death"), 0.1, {{0.1, "End_Reset_Death_To_Awaken_Enemy"}}, arr({tr(POSE, "rotation", {{0, 88}})})));
  // The name is written out but must equal what controller() makes from "Summon". The clip has no
  // events, so it does not end itself; a trigger has to move the boss on.
  if (boss) {
    out.push_back(
        clip("Boss_Summon", 1.2, {},
             arr({tr(ARM_F, "rotation", {{0, 150}, {0.6, 170}, {1.2, 150}}),
                  tr(ARM_B, "rotation", {{0, 150}, {0.6, 170}, {1.2, 150}}), tr("Fx_Charge", "active", {{0, true}}),
                  tr("Fx_Charge", "scaleX", {{0, 1.0}, {0.6, 1.4}, {1.2, 1.0}}),
                  tr("Fx_Charge", "scaleY", {{0, 1.0}, {0.6, 1.4}, {1.2, 1.0}})})));
  }
  return out;
}

// Builds any object made of a name and one other key, with the name first; callers use it for
// states, parameters and child nodes alike.
J named(const std::string& name, const char* key, const J& value) {
  J o = J::object();
  o["name"] = name;
  o[key] = value;
  return o;
}

// For changes caused by a trigger. Changes that depend on the run number carry a "when" list
// instead and are built in controller().
J transition(const std::string& from, const std::string& to, const std::string& trigger) {
  J t = J::object();
  t["from"] = from;
  t["to"] = to;
  t["trigger"] = trigger;
  return t;
}

// Builds the state machine of one side. Parameters begin with "E" or "B" while clips begin with
// "Foe" or "Boss", so a state name such as At_1 is joined to two different prefixes.
J controller(bool boss) {
  const std::string p = boss ? "B" : "E";
  auto clipname = [boss](const std::string& s) { return std::string(boss ? "Boss" : "Foe") + "_" + s; };
  const std::string run = p + "_Run";
  // One entry here yields a state, a trigger and the transitions into and out of it. A new move
  // also needs a clip of the same name in foeClips().
  std::vector<std::string> actions = {"At_1",      "At_2",    "At_3",    "At_4",     "Skill_1_1",
                                      "Skill_1_2", "Skill_2", "Skill_3", "Power_Up", "Flash",
                                      "Flash_At",  "Def",     "Hurt_1",  "Hurt_2",   "Hurt_3"};
  if (boss) actions.push_back("Summon");
  std::vector<std::string> triggers;
  for (const std::string& a : actions) triggers.push_back(p + "_" + a);
  // These three have a trigger but stay out of the action list, since their states are set up
  // differently.
  for (const char* t : {"_Death", "_Reset_Death", "_Idle"}) triggers.push_back(p + t);

  auto state = [&](const std::string& name, const std::string& clipName) {
    J s = J::object();
    s["name"] = name;
    s["clip"] = clipName;
    return s;
  };
  J states = J::array();
  for (const char* s : {"Idle", "Walk", "Back"}) {
    J st = state(s, clipname(s));
    st["loop"] = true;
    states.push_back(std::move(st));
  }
  for (const std::string& a : actions) {
    J st = state(a, clipname(a));
    // Written for every action, false included. Power_Up and Summon repeat until something else
    // takes over.
    st["loop"] = a == "Power_Up" || a == "Summon";
    states.push_back(std::move(st));
  }
  J death = state("Death", clipname("Death"));
  // The transition list has no entry from Death to Death_Hold, so this key is their only link.
  death["next"] = "Death_Hold";
  states.push_back(std::move(death));
  J hold = state("Death_Hold", clipname("Reset_Death"));
  hold["loop"] = true;
  states.push_back(std::move(hold));
  states.push_back(state("Reset_Death", clipname("Reset_Death")));

  // The states that can be interrupted. An enemy has 18, each with 15 moves plus Death and Idle,
  // which makes 306 transitions; the two resets and eight run changes bring it to 316. With Summon
  // a boss has 352.
  std::vector<std::string> live = {"Idle", "Walk", "Back"};
  live.insert(live.end(), actions.begin(), actions.end());
  J trans = J::array();
  // Every move can follow every live state; a move fired again restarts it. Death and the
  // hidden reset listen only to their own cue, so a stray cue can never pull a fighter out of
  // its death before it is back in the pool.
  for (const std::string& s : live) {
    trans.push_back(transition(s, "Death", p + "_Death"));
    for (const std::string& a : actions) trans.push_back(transition(s, a, p + "_" + a));
    trans.push_back(transition(s, "Idle", p + "_Idle"));
  }
  // Listed for both states so that the reset cue works whether it comes during the fall or
  // afterwards.
  trans.push_back(transition("Death", "Reset_Death", p + "_Reset_Death"));
  trans.push_back(transition("Death_Hold", "Reset_Death", p + "_Reset_Death"));
  struct Move {
    const char* from;
    const char* to;
    int equals;
  };
  // The run number means walk at 0, back at 2 and idle at both 1 and 3. Only the three movement
  // states react to it, so a change of the number does not cut a move short.
  const Move moves[] = {{"Idle", "Walk", 0}, {"Idle", "Back", 2}, {"Walk", "Idle", 1}, {"Walk", "Back", 2},
                        {"Walk", "Idle", 3}, {"Back", "Idle", 1}, {"Back", "Walk", 0}, {"Back", "Idle", 3}};
  for (const Move& m : moves) {
    J cond = J::object();
    cond["param"] = run;
    cond["equals"] = m.equals;
    J t = J::object();
    t["from"] = m.from;
    t["to"] = m.to;
    t["when"] = arr({cond});
    trans.push_back(std::move(t));
  }
  J params = J::array();
  J runParam = named(run, "type", "int");
  // Starts at 1, the idle value, to agree with the default state; 0 would send a new fighter
  // straight into Walk.
  runParam["value"] = 1;
  params.push_back(std::move(runParam));
  for (const std::string& t : triggers) params.push_back(named(t, "type", "trigger"));

  J out = J::object();
  // fighterTemplate() names its animator's controller with the same two words.
  out["name"] = boss ? "Boss" : "Enemy";
  out["parameters"] = std::move(params);
  out["states"] = std::move(states);
  out["default"] = "Idle";
  out["transitions"] = std::move(trans);
  return out;
}

// Adds to lists that already hold the fighters' clips and controllers. The tracks address children
// called "Glow", "Core" and "Halo", which the ball templates create, so one set serves the balls
// of all chapters.
void ballAnimation(J& clips, J& ctrls) {
  clips.push_back(clip("Foe_Ball_Run", 0.3, {},
                       arr({tr("Glow", "scaleX", {{0, 1}, {0.15, 1.2}, {0.3, 1}}),
                            tr("Glow", "scaleY", {{0, 1}, {0.15, 0.85}, {0.3, 1}})})));
  clips.push_back(
      clip("Foe_Ball_Exploy", 0.25, {{0.25, "End_Ball_Exploy"}},
           arr({tr("Glow", "scaleX", {{0, 1}, {0.25, 2.6}}), tr("Glow", "scaleY", {{0, 1}, {0.25, 2.6}})})));
  // Turning from 0 to 360 ends where it began, so the loop shows no jump.
  clips.push_back(
      clip("Boss_Skill_3_Fly", 0.4, {},
           arr({tr("Core", "rotation", {{0, 0}, {0.4, 360}}), tr("Halo", "scaleX", {{0, 1}, {0.2, 1.15}, {0.4, 1}}),
                tr("Halo", "scaleY", {{0, 1}, {0.2, 1.15}, {0.4, 1}})})));

  J runState = named("Run", "clip", "Foe_Ball_Run");
  runState["loop"] = true;
  J exployState = named("Exploy", "clip", "Foe_Ball_Exploy");
  // After bursting, the ball's state returns to Run without a trigger.
  exployState["next"] = "Run";
  J ball = J::object();
  ball["name"] = "Foe_Ball";
  ball["parameters"] = arr({named("Ball_Run", "type", "trigger"), named("Ball_Exploy", "type", "trigger")});
  ball["states"] = arr({runState, exployState});
  ball["default"] = "Run";
  // Ball_Run is accepted in both states, so a ball can be started again whichever one it was left
  // in.
  ball["transitions"] = arr({transition("Run", "Exploy", "Ball_Exploy"), transition("Exploy", "Run", "Ball_Run"),
                             transition("Run", "Run", "Ball_Run")});
  ctrls.push_back(std::move(ball));

  J flyState = named("Fly", "clip", "Boss_Skill_3_Fly");
  flyState["loop"] = true;
  J fly = J::object();
  fly["name"] = "Boss_Skill_3_Ball";
  fly["parameters"] = J::array();
  fly["states"] = arr({flyState});
  ctrls.push_back(std::move(fly));
}

// ----------------------------------------------------------------------------------- templates

// A shape on the effects layer; `extra` adds keys or overrides defaults in place, so an override
// keeps the key where the defaults put it.
J shape(const char* kind, const J& size, const std::string& fill, const std::string& outline, double width,
        const J& extra = J::object()) {
  J s = J::object();
  s["type"] = "ShapeRenderer";
  s["shape"] = kind;
  s["size"] = size;
  s["offset"] = arr({0, 0});
  s["fill"] = fill;
  s["outline"] = outline;
  s["outlineWidth"] = width;
  s["layer"] = "Effects";
  // An existing key keeps its place and gets the new value, while a new key goes to the end.
  // Passing layer and order therefore changes "Effects" where it stands and adds the order last.
  for (const auto& [key, value] : extra.items()) s[key] = value;
  return s;
}

J child(const std::string& name, const J& position, const J& components, bool inactive = true) {
  J c = J::object();
  c["name"] = name;
  // The key is written only when false; an active child has no such key.
  if (inactive) c["active"] = false;
  c["position"] = position;
  c["components"] = components;
  return c;
}

// Builds the effects that the clips switch on by name. Sizes and offsets follow the fighter's
// scale, except for the beam and the shield's width. Forward is negative x, as the body is
// mirrored in fighterTemplate().
J fxChildren(double hue, bool boss, double scale) {
  std::string glow = hexc(hue + 0.5, 0.6, 1.0);
  std::string core = hexc(hue + 0.5, 0.25, 1.0);
  // The charge glow is drawn with the characters at order -1 instead of on the effects layer, and
  // the boss's aura goes one step further back at -2.
  J onCharacters = J::object();
  onCharacters["layer"] = "Characters";
  onCharacters["order"] = -1;
  J slashPoints = J::object();
  slashPoints["points"] = J{{0.5, 0.7}, {-0.6, 0.1}, {-0.7, -0.2}, {0.3, 0.2}};
  J kids = arr({
      child("Fx_Charge", arr({0, 1.1 * scale}),
            arr({shape("ellipse", arr({1.5 * scale, 2.5 * scale}), glow + "55", glow + "aa", 0.06, onCharacters)})),
      child("Fx_Shield", arr({-0.55 * scale, 1.2 * scale}),
            arr({shape("ellipse", arr({0.35, 1.6 * scale}), "#bfe6ff66", "#e8f6ffcc", 0.05)})),
      child("Fx_Slash", arr({-1.0 * scale, 1.3 * scale}),
            arr({shape("polygon", arr({1, 1}), "#ffffffcc", glow, 0.03, slashPoints)})),
  });
  if (!boss) {
    // Centred at -3.2 with a width of 5.6, the beam reaches from -0.4 to -6.0. Hit_Skill_3 uses
    // the same centre and width, so change them together.
    kids.push_back(
        child("Fx_Beam", arr({-3.2, 1.25}), arr({shape("capsule", arr({5.6, 0.5}), glow + "cc", core, 0.08)})));
  } else {
    // A standing aura so a boss never reads as one of the crowd.
    std::string aura = hexc(hue + 0.1, 0.8, 1.0);
    J behind = J::object();
    behind["layer"] = "Characters";
    behind["order"] = -2;
    // The final false leaves the aura active from the start, unlike the other effects.
    kids.push_back(
        child("Aura", arr({0, 1.1 * scale}),
              arr({shape("ellipse", arr({1.7 * scale, 2.6 * scale}), aura + "30", aura + "80", 0.05, behind)}), false));
  }
  return kids;
}

J component(const char* type) {
  J c = J::object();
  c["type"] = type;
  return c;
}

// The key is "size" for a box or "radius" for a ball.
J collider(const char* key, const J& value) {
  J c = component("Collider2D");
  c[key] = value;
  return c;
}

// Rebuilds the node because a key added to an ordered object would land at the end. The node must
// have "components": without that key the tag would be left out silently.
J tagged(J node, const std::string& tag) {
  // The tag sits after the position, before the components.
  J out = J::object();
  for (auto& [key, value] : node.items()) {
    if (key == "components") out["tag"] = tag;
    out[key] = value;
  }
  return out;
}

// Assembles a complete foe. The hurt box grows with the scale, whereas the hit boxes keep their
// size and only move: at scale 1.12 Hit_At sits at x -1.064 and is still 0.9 wide.
J fighterTemplate(const std::string& name, const std::string& skinName, double scale, double hue, bool boss,
                  const J& fields) {
  const std::string p = boss ? "Boss" : "Enemy";
  J rig = component("Rig");
  rig["rig"] = "fighter";
  rig["skin"] = skinName;
  rig["layer"] = "Characters";
  J pose = named("Pose", "components", arr({rig}));
  // The negative x turns the drawn figure to face left. It applies to Body alone, so the boxes and
  // effects beside it are placed on the left by their own negative x.
  J body = named("Body", "scale", arr({-scale, scale}));
  body["children"] = arr({pose});
  // Every foe's hurt box is a "Boss_Collider": the player's energy balls burst on it, enemy or boss.
  J kids = arr({
      body,
      tagged(child("Hurt_Box", arr({0, 1.0 * scale}),
                   arr({collider("size", arr({0.8 * scale, 1.9 * scale})),
                        component(boss ? "Boss_Collider" : "Monter_Collider")}),
                   false),
             "Boss_Collider"),
      tagged(child("Hit_At", arr({-0.95 * scale, 1.2 * scale}), arr({collider("size", arr({0.9, 0.9}))})), p + "_At_1"),
      tagged(child("Hit_Skill_2", arr({-1.0 * scale, 1.2 * scale}), arr({collider("size", arr({1.2, 1.4}))})),
             p + "_Skill_2"),
  });
  // The third skill of an enemy hits through this box, while a boss launches a separate projectile
  // and has no use for one.
  if (!boss) {
    kids.push_back(
        tagged(child("Hit_Skill_3", arr({-3.2, 1.25}), arr({collider("size", arr({5.6, 0.6}))})), "Enemy_Skill_3"));
  }
  append(kids, fxChildren(hue, boss, scale));
  J ctrl = component(boss ? "Boss_Controller" : "Monter_Controller");
  J sounds = J::array();
  for (const char* s : SOUNDS) sounds.push_back(s);
  ctrl["e_Audi_Clip"] = std::move(sounds);
  // Copied after the sounds in the order given. A field with the same key as one already set would
  // replace it.
  for (const auto& [key, value] : fields.items()) ctrl[key] = value;
  J animator = component("Animator");
  animator["controller"] = p;
  J audio = component("AudioSource");
  audio["bus"] = "effects";
  J out = J::object();
  out["name"] = name;
  // Enemies are written inactive and bosses active.
  out["active"] = boss;
  out["components"] = arr({ctrl, animator, component("Rigidbody2D"), audio});
  out["children"] = std::move(kids);
  return out;
}

// The shared layout of every ball: inactive, with its tag ahead of the components.
J projectile(const std::string& name, const char* tag, const J& components, const J& children) {
  J out = J::object();
  out["name"] = name;
  out["tag"] = tag;
  out["active"] = false;
  out["components"] = components;
  out["children"] = children;
  return out;
}

// The collider radius is 0.4 of the size, half the height given to the glow: a 0.75 ball has a
// glow of 0.75 by 0.6 and a radius of 0.3.
J ballTemplate(const std::string& name, const char* tag, double hue, double size, bool bossSkill2 = false) {
  std::string glow = hexc(hue, 0.7, 1.0);
  std::string core = hexc(hue, 0.2, 1.0);
  J run = component("Ball_1_Skill_Run");
  run["boss_Player_Ball_Skill"] = 5;
  run["is_Boss_Skill_2"] = bossSkill2;
  J animator = component("Animator");
  animator["controller"] = "Foe_Ball";
  return projectile(
      name, tag, arr({run, animator, component("Rigidbody2D"), collider("radius", size * 0.4)}),
      arr({named("Glow", "components", arr({shape("ellipse", arr({size, size * 0.8}), glow + "dd", core, 0.06)}))}));
}

// A single projectile shared by all bosses, hence the fixed colours instead of a chapter hue.
J bossSkill3Ball() {
  J animator = component("Animator");
  animator["controller"] = "Boss_Skill_3_Ball";
  J star = J::object();
  // Points at distance 0.7 alternate with inner corners at 0.2, which makes a four-pointed star.
  star["points"] = J{{0, 0.7}, {0.2, 0.2}, {0.7, 0}, {0.2, -0.2}, {0, -0.7}, {-0.2, -0.2}, {-0.7, 0}, {-0.2, 0.2}};
  return projectile(
      "Boss_Skill_3_Ball", "Boss_Skill_3",
      arr({component("Boss_Skill_3"), animator, component("Rigidbody2D"), collider("radius", 0.9)}),
      arr({named("Halo", "components", arr({shape("ellipse", arr({2.2, 2.2}), "#ff6a3a66", "#ffd36a", 0.08)})),
           named("Core", "components", arr({shape("polygon", arr({1, 1}), "#fff3c0", "#ff9a3a", 0.05, star)}))}));
}

// Changes the letters A to Z alone and ignores the locale, so skin names come out the same on
// every machine.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Writes next to the target and renames over it, so an interrupted or failed write never leaves
// a half-written content file behind.
void writeFile(const fs::path& target, const std::string& text) {
  // Kept in the target's own directory so that the rename stays on one file system.
  fs::path tmp = target;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    out << text;
    // Pushes buffered text out before the check below. Otherwise an error such as a full disk
    // would surface only when the stream is destroyed, where nobody would see it.
    out.flush();
    if (!out) {
      // Closed first because some systems refuse to delete an open file.
      out.close();
      // A failure to delete is dropped so that the write error is the one reported.
      std::error_code ignored;
      fs::remove(tmp, ignored);
      throw std::runtime_error("failed writing " + tmp.string());
    }
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    throw std::runtime_error("cannot replace " + target.string() + ": " + ec.message());
  }
}

// Returns 2 when the folder is missing, before anything is built; later failures are thrown and
// become exit code 1 in main().
int run(const fs::path& assets) {
  if (!fs::is_directory(assets)) {
    std::cerr << "make_foes: " << assets.string() << " is not a directory (expected the assets folder)\n";
    return 2;
  }
  J rigSkins = J::array();
  J templates = J::array();
  // Four balls per chapter, 32 in all, each offset from the chapter's hue. Sums above 1 are fine
  // because hexc() wraps them: 0.75 + 0.6 becomes 0.35.
  for (int c = 1; c <= 8; ++c) {
    const double hue = CHAPTER_HUES[c - 1];
    templates.push_back(ballTemplate(numbered("Foe_Ball_1_C", c, "%d"), "Enemy_Skill_1", hue + 0.5, 0.5));
    templates.push_back(ballTemplate(numbered("Foe_Ball_2_C", c, "%d"), "Enemy_Skill_2", hue + 0.45, 0.75));
    templates.push_back(ballTemplate(numbered("Boss_Ball_1_C", c, "%d"), "Boss_Skill_1", hue + 0.55, 0.6));
    templates.push_back(ballTemplate(numbered("Boss_Ball_2_C", c, "%d"), "Boss_Skill_2", hue + 0.6, 0.95, true));
  }
  templates.push_back(bossSkill3Ball());
  for (const EnemyRow& e : enemies()) {
    const double hue = CHAPTER_HUES[e.chapter - 1];
    // Used for both the skin and the template, which ties the two together; Enemy_A01 becomes
    // foe_enemy_a01.
    const std::string sk = "foe_" + lower(e.name);
    rigSkins.push_back(skin(sk, e.base, hue, e.k, false));
    J fields = J::object();
    fields["is_Spect_Enemy"] = e.elite;
    fields["skill_1_Need_Score"] = 3;
    // Must spell the name used in the ball loop above, with the same chapter number.
    fields["E_Ball_1_Name"] = numbered("Foe_Ball_1_C", e.chapter, "%d");
    fields["skill_2_Need_Score"] = 2;
    fields["E_Ball_2_Name"] = numbered("Foe_Ball_2_C", e.chapter, "%d");
    // An elite of the second list ends up at 1.05 * 1.06 = 1.113.
    templates.push_back(fighterTemplate(e.name, sk, e.scale * (e.elite ? 1.06 : 1.0), hue, false, fields));
  }
  // Taken by reference because the ball names are added to each row; the temporary list lives
  // until the loop ends.
  for (BossRow& b : bosses()) {
    const double hue = CHAPTER_HUES[b.chapter - 1];
    const std::string sk = "foe_" + lower(b.name);
    // The clothes shift by 0.02 for each of the six bosses in a chapter, while the template below
    // keeps the plain chapter hue, so their effects match.
    rigSkins.push_back(skin(sk, b.base, hue + 0.02 * (b.k % 6), b.k, true));
    b.fields["E_Ball_1_Name"] = numbered("Boss_Ball_1_C", b.chapter, "%d");
    b.fields["E_Ball_2_Name"] = numbered("Boss_Ball_2_C", b.chapter, "%d");
    b.fields["E_Ball_3_Name"] = "Boss_Skill_3_Ball";
    templates.push_back(fighterTemplate(b.name, sk, b.scale, hue, true, b.fields));
  }

  J clips = foeClips(false);
  append(clips, foeClips(true));
  J ctrls = arr({controller(false), controller(true)});
  // Has to run before the two lists are moved into `anim`, which leaves them empty.
  ballAnimation(clips, ctrls);
  J anim = J::object();
  anim["clips"] = std::move(clips);
  anim["controllers"] = std::move(ctrls);
  J rigs = J::object();
  rigs["skins"] = std::move(rigSkins);
  J temps = J::object();
  temps["templates"] = std::move(templates);

  // Standard JSON has no comments, so whatever loads these files must be set to skip this line.
  const std::string head =
      "// Generated by build/release/tools/make_foes from the tables in tools/make_foes.cpp; edit the tables "
      "and run it again.\n";
  const std::pair<const char*, const J*> files[] = {
      {"rigs/foes.json", &rigs}, {"animation/foes.json", &anim}, {"templates/foes.json", &temps}};
  for (const auto& [rel, data] : files) {
    const fs::path target = assets / rel;
    std::error_code ec;
    // Folders that already exist are not an error.
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot create " + target.parent_path().string() + ": " + ec.message());
    // An indent of one space puts each value on its own line, which keeps the diffs readable.
    writeFile(target, head + data->dump(1) + "\n");
    std::cout << "wrote " << target.string() << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::cerr << "usage: make_foes [ASSETS_DIR]   (default: " STRIKELINE_ASSETS_DIR ")\n";
    // Asking for help is a success, while too many arguments return 2, the code also used for a
    // missing folder.
    return argc > 2 ? 2 : 0;
  }
  try {
    return run(argc == 2 ? fs::path(argv[1]) : fs::path(STRIKELINE_ASSETS_DIR));
  } catch (const std::exception& e) {
    std::cerr << "make_foes: " << e.what() << "\n";
    return 1;
  }
}
