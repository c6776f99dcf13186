/*
 * Holds the controls' centres, shared size, opacity and hand, and lets a change through only if
 * the resulting layout passes ProblemOf. Move, SetSize and SetLeftHanded work out a full set of
 * new centres and give it to Try, which stores it or returns the reason. Opacity and Reset bypass
 * that check. FromJson builds a separate layout from the defaults, fills it in and checks it once
 * at the end, so the object it is called on does not change. defaults_ and centres_ run in
 * parallel: index i means the same control in both.
 */
#include "ui/ControlLayout.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

ControlLayout::ControlLayout(std::vector<Control> defaults) : defaults_(std::move(defaults)) {
  for (const Control& c : defaults_) centres_.push_back(c.centre);
}

int ControlLayout::Find(const std::string& name) const {
  for (std::size_t i = 0; i < defaults_.size(); ++i)
    if (defaults_[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
// Sizes in hundredths are not exact in floats: an edge a thousandth of a pixel past another
// is touching it, not over it.
constexpr float kSlack = 0.01f;
}  // namespace

// `c` is the centre and the result starts at the top left corner. A 100 x 100 control centred at
// (500, 300) at size 150 gives a 150 x 150 rectangle from (425, 225).
Widget::Rect ControlLayout::RectAt(int i, Vec2 c, int size) const {
  const Vec2 s = defaults_[static_cast<std::size_t>(i)].size * (static_cast<float>(size) / 100.0f);
  return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

Widget::Rect ControlLayout::RectOf(int i) const { return RectAt(i, Centre(i), size_); }

// Takes the centres and size as arguments so that a layout can be judged before it is stored.
// Screen edges are checked for every control before any pair, so leaving the screen is reported
// ahead of an overlap.
std::string ControlLayout::ProblemOf(const std::vector<Vec2>& centres, int size) const {
  const int n = static_cast<int>(defaults_.size());
  for (int i = 0; i < n; ++i) {
    const Widget::Rect r = RectAt(i, centres[static_cast<std::size_t>(i)], size);
    if (r.x < -kSlack || r.y < -kSlack || r.x + r.w > kCanvasW + kSlack || r.y + r.h > kCanvasH + kSlack)
      return defaults_[static_cast<std::size_t>(i)].label + " would leave the screen";
  }
  // Touching edges are fine: only a point inside both rectangles takes two presses.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      // Starting j after i visits each pair once and names the lower index first, which Move
      // relies on when it rewords the refusal.
      const Widget::Rect a = RectAt(i, centres[static_cast<std::size_t>(i)], size);
      const Widget::Rect b = RectAt(j, centres[static_cast<std::size_t>(j)], size);
      // The rectangles overlap only if they do so on both axes by more than the slack. With one
      // ending at x = 100, another starting at 99.995 merely touches it, while one starting at 99
      // overlaps if their heights meet too.
      if (a.x < b.x + b.w - kSlack && b.x < a.x + a.w - kSlack && a.y < b.y + b.h - kSlack && b.y < a.y + a.h - kSlack)
        return defaults_[static_cast<std::size_t>(i)].label + " would overlap " +
               defaults_[static_cast<std::size_t>(j)].label;
    }
  return {};
}

std::string ControlLayout::Problem() const { return ProblemOf(centres_, size_); }

std::string ControlLayout::ProblemIfMoved(int i, Vec2 centre) const {
  // The move is tried on a copy, so the wording and the rounding are exactly those of Move.
  ControlLayout trial = *this;
  return trial.Move(i, centre);
}

std::string ControlLayout::Try(const std::vector<Vec2>& centres, int size, int opacity, bool left) {
  // Nothing is assigned until the check has passed, which is what leaves a refused layout
  // unchanged.
  if (std::string why = ProblemOf(centres, size); !why.empty()) return why;
  centres_ = centres;
  size_ = size;
  opacity_ = opacity;
  leftHanded_ = left;
  return {};
}

std::string ControlLayout::Move(int i, Vec2 centre) {
  if (i < 0 || i >= static_cast<int>(defaults_.size())) return "there is no such control";
  std::vector<Vec2> next = centres_;
  // Whole pixels: a layout reads the same in the file, in a dump and on the screen.
  next[static_cast<std::size_t>(i)] = {std::round(centre.x), std::round(centre.y)};
  std::string why = Try(next, size_, opacity_, leftHanded_);
  // Moving another control onto this one reads better from the moved one's side.
  if (!why.empty() && why.find(" would overlap ") != std::string::npos &&
      why.rfind(defaults_[static_cast<std::size_t>(i)].label, 0) != 0) {
    // ProblemOf may say "the stick would overlap ATK" when ATK was the one moved; this turns it
    // into "ATK would overlap the stick". The text searched for must match the one ProblemOf
    // writes.
    const std::string other = why.substr(0, why.find(" would overlap "));
    why = defaults_[static_cast<std::size_t>(i)].label + " would overlap " + other;
  }
  return why;
}

std::string ControlLayout::SetSize(int percent) {
  if (percent < kMinSize || percent > kMaxSize)
    return "the size runs from " + std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) + " %";
  // The factor is relative to the present size, not to 100: going from 100 to 150 gives 1.5, and
  // from 150 to 75 gives 0.5.
  const float k = static_cast<float>(percent) / static_cast<float>(size_);
  std::vector<Vec2> next = centres_;
  for (std::size_t i = 0; i < next.size(); ++i) {
    Vec2& c = next[i];
    // Each control keeps the corner its shipped place is nearest (mirrored for the left hand),
    // so a cluster grows out of its corner as one, whatever size it is at now.
    Vec2 home = defaults_[i].centre;
    if (leftHanded_ && defaults_[i].mirrors) home.x = kCanvasW - home.x;
    // The corner comes from the shipped place, not from where the player has put the control. For
    // a home at x = 900, ax is 1000, so a centre at 900 grown by 1.5 goes to 1000 - 150 = 850.
    const float ax = home.x < kCanvasW / 2 ? 0 : kCanvasW, ay = home.y < kCanvasH / 2 ? 0 : kCanvasH;
    c.x = std::round(ax + (c.x - ax) * k);
    c.y = std::round(ay + (c.y - ay) * k);
    // One against an edge stays against it: rounding must not push it a fraction past.
    const Vec2 half = defaults_[i].size * (static_cast<float>(percent) / 200.0f);
    // std::clamp needs its lower bound to be no greater than its upper one. The max ensures that
    // even for a control wider than the canvas, which ProblemOf then refuses.
    c.x = std::clamp(c.x, std::ceil(half.x), std::max(std::ceil(half.x), std::floor(kCanvasW - half.x)));
    c.y = std::clamp(c.y, std::ceil(half.y), std::max(std::ceil(half.y), std::floor(kCanvasH - half.y)));
  }
  std::string why = Try(next, percent, opacity_, leftHanded_);
  return why.empty() ? why : "At " + std::to_string(percent) + " % " + why;
}

std::string ControlLayout::SetOpacity(int percent) {
  if (percent < kMinOpacity || percent > kMaxOpacity)
    return "the opacity runs from " + std::to_string(kMinOpacity) + " to " + std::to_string(kMaxOpacity) + " %";
  // Opacity moves no rectangle, so the range is the only thing to check.
  opacity_ = percent;
  return {};
}

// Reflects x about the middle of the canvas, so 200 becomes 800 and a second pass brings it back.
// Both y and the controls that do not mirror stay put.
std::vector<Vec2> ControlLayout::Mirrored(const std::vector<Vec2>& centres) const {
  std::vector<Vec2> out = centres;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (defaults_[i].mirrors) out[i].x = kCanvasW - out[i].x;
  return out;
}

std::string ControlLayout::SetLeftHanded(bool left) {
  // Without this return, choosing the hand already in use would mirror the layout to the wrong
  // side.
  if (left == leftHanded_) return {};
  std::string why = Try(Mirrored(centres_), size_, opacity_, left);
  return why.empty() ? why : "Mirrored, " + why;
}

void ControlLayout::Reset() {
  std::vector<Vec2> shipped;
  for (const Control& c : defaults_) shipped.push_back(c.centre);
  // The shipped places are for the right hand, so they are mirrored again when the left is chosen.
  centres_ = leftHanded_ ? Mirrored(shipped) : shipped;
  size_ = 100;
  opacity_ = 100;
}

nlohmann::json ControlLayout::ToJson() const {
  nlohmann::json positions = nlohmann::json::object();
  // Two numbers in braces become a JSON array, while the braces below become an object because
  // each entry is a pair led by a string. The centres are written as they stand, already mirrored
  // for the left hand.
  for (std::size_t i = 0; i < defaults_.size(); ++i) positions[defaults_[i].name] = {centres_[i].x, centres_[i].y};
  return {{"size", size_}, {"opacity", opacity_}, {"left_handed", leftHanded_}, {"positions", positions}};
}

std::optional<ControlLayout> ControlLayout::FromJson(const nlohmann::json& j, std::string* error) const {
  auto fail = [&](const std::string& why) -> std::optional<ControlLayout> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("the controls layout must be an object");
  // Starts from the shipped places at 100 %, not from the current layout, so a field left out of
  // the file falls back to its default.
  ControlLayout out(defaults_);
  auto percent = [&](const char* key, int min, int max, int* to) {
    if (!j.contains(key)) return true;
    const nlohmann::json& v = j[key];
    // Compared as 64 bits before narrowing: 4294967396 cut down to 32 bits would be 100 and pass
    // for a good value.
    if (!v.is_number_integer() || v.get<std::int64_t>() < min || v.get<std::int64_t>() > max) return false;
    *to = v.get<int>();
    return true;
  };
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "size" && it.key() != "opacity" && it.key() != "left_handed" && it.key() != "positions")
      return fail("unknown controls layout field \"" + it.key() + "\"");
  // The limits are spelled out in this message and the opacity one, so they must be changed
  // together with the constants.
  if (!percent("size", kMinSize, kMaxSize, &out.size_)) return fail("\"size\" must be a whole number from 75 to 150");
  if (!percent("opacity", kMinOpacity, kMaxOpacity, &out.opacity_))
    return fail("\"opacity\" must be a whole number from 30 to 100");
  if (j.contains("left_handed")) {
    if (!j["left_handed"].is_boolean()) return fail("\"left_handed\" must be true or false");
    out.leftHanded_ = j["left_handed"].get<bool>();
  }
  // This has to come after the hand is read and before the positions. Saved centres are already on
  // their own side, so only controls the file does not place need the mirroring.
  if (out.leftHanded_) out.centres_ = out.Mirrored(out.centres_);
  if (j.contains("positions")) {
    const nlohmann::json& p = j["positions"];
    if (!p.is_object()) return fail("\"positions\" must be an object of [x, y] centres");
    for (auto it = p.begin(); it != p.end(); ++it) {
      const int i = out.Find(it.key());
      if (i < 0) return fail("no control named \"" + it.key() + "\"");
      const nlohmann::json& xy = it.value();
      if (!xy.is_array() || xy.size() != 2 || !xy[0].is_number() || !xy[1].is_number())
        return fail("the centre of \"" + it.key() + "\" must be [x, y]");
      // The test below is written as a negation so that a value that is not a number fails it as
      // well.
      const double x = xy[0].get<double>(), y = xy[1].get<double>();
      // Far off the canvas is refused below like any other place off the screen.
      if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6))
        return fail("the centre of \"" + it.key() + "\" is off the screen");
      out.centres_[static_cast<std::size_t>(i)] = {static_cast<float>(std::round(x)),
                                                   static_cast<float>(std::round(y))};
    }
  }
  // Checked only once everything is in place: two controls that have swapped places would overlap
  // halfway through the loop, though the finished layout is fine.
  if (std::string why = out.Problem(); !why.empty()) return fail(why);
  return out;
}
