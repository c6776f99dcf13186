#include "app/ScenarioRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/AdsScript.h"
#include "app/BattleSoak.h"
#include "app/CommandLine.h"
#include "battle/BattleDump.h"
#include "battle/GameController.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "fighters/player/PlayerBot.h"
#include "fighters/player/PlayerDump.h"
#include "fighters/player/Player_Controller.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "services/Clock.h"
#include "services/KeyValueStore.h"
#include "services/Settings.h"
#include "ui/ControlNames.h"
#include "ui/InputMap.h"
#include "ui/MenuFocus.h"
#include "ui/PointerRouter.h"
#include "ui/UiWidgets.h"

namespace {
// Profile keys and texts come from a file that may hold any bytes: an output line replaces what
// is not UTF-8 instead of stopping the script.
constexpr auto kReplaceBadUtf8 = nlohmann::json::error_handler_t::replace;

constexpr int kExpectFailed = 1;
constexpr int kScriptError = 2;
constexpr int kUntilTimedOut = 3;
constexpr double kDefaultUntilMax = 10.0;
// Upper bounds of the counting verbs: far past what any test needs, near enough that a typo (an
// extra zero, a number that wraps) is an error instead of a run that never ends.
constexpr double kMaxWaitSeconds = 86400;  // one game day, for wait and until ... max
constexpr std::int64_t kMaxFrames = 86400 * 60;
constexpr std::int64_t kMaxSoakBattles = 100000;
constexpr double kMaxClockAdvance = 100.0 * 366 * 86400;  // a century of device time

struct ScriptFailure {
  int code;
  std::string message;
};

bool ToInt(const std::string& s, std::int64_t* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ToDouble(const std::string& s, double* out) {
  // Locale-independent and strict: the whole word must be the number.
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  in >> *out;
  return !in.fail() && in.eof() && std::isfinite(*out);
}

// Floats print as their shortest decimal form (0.92156863, not 0.9215686321258545).
double CleanFloat(float f) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, p, d);
  return d;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The text after the first `n` words, as written (texts may hold spaces).
std::string RestAfter(const std::string& line, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n; ++k) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  std::string rest = line.substr(i);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
  return rest;
}

std::string StripComment(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
  return line;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

void ScenarioRunner::OnLog(std::string_view line) {
  logSeen_.emplace_back(line);
  out_ << nlohmann::json{{"log", std::string(line)}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
  out_.flush();
}

void ScenarioRunner::Fail(int code, const std::string& message) const { throw ScriptFailure{code, message}; }

void ScenarioRunner::Tick() {
  if (tickBudget_ == 0) Fail(kTickBudgetSpent, "the run's tick budget is spent");
  if (tickBudget_ > 0) --tickBudget_;
  Backend& b = engine_.backend();
  if (!b.IsHeadless() && !b.PumpEvents(engine_)) Fail(0, "");  // the window was closed
  if (bot_ && engine_.scene()) bot_->Step(*engine_.scene());
  engine_.Tick();
  if (!b.IsHeadless()) b.Present(engine_);
}

void ScenarioRunner::RunTicks(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) Tick();
}

void ScenarioRunner::ExecuteLine(const std::string& raw) {
  ++line_;
  const std::string line = StripComment(raw);
  std::vector<std::string> words = SplitWords(line);
  if (words.empty()) return;
  try {
    Execute(words, line);
  } catch (const ScriptFailure&) {
    throw;
  } catch (const std::exception& e) {
    // Anything the game threw while this line ran (bad content, a scene that failed).
    Fail(kScriptError, e.what());
  }
  out_.flush();
}

int ScenarioRunner::Ended(int code, const std::string& message) {
  out_.flush();
  if (code == 0) return 0;
  err_ << "script:" << line_ << ": " << message << '\n';
  return code;
}

int ScenarioRunner::Run(std::istream& script) {
  std::string raw;
  try {
    Tick();  // the start scene's first tick: what a player sees first is in place
    while (std::getline(script, raw)) ExecuteLine(raw);
  } catch (const ScriptFailure& f) {
    return Ended(f.code, f.message);
  }
  return 0;
}

int ScenarioRunner::RunLine(const std::string& raw) {
  try {
    ExecuteLine(raw);
  } catch (const ScriptFailure& f) {
    return Ended(f.code, f.message);
  }
  return 0;
}

void ScenarioRunner::Execute(const std::vector<std::string>& w, const std::string& line) {
  const std::string& verb = w[0];
  if (PlayerVerb(w)) return;
  auto need = [&](std::size_t n, const char* usage) {
    if (w.size() != n) Fail(kScriptError, std::string("usage: ") + usage);
  };
  auto intArg = [&](const std::string& s, const char* what) {
    std::int64_t v;
    if (!ToInt(s, &v) || v < INT32_MIN || v > INT32_MAX)
      Fail(kScriptError, std::string(what) + " must be a whole number, not \"" + s + "\"");
    return static_cast<std::int32_t>(v);
  };
  auto secondsArg = [&](const std::string& s, double max = kMaxWaitSeconds) {
    double v;
    if (!ToDouble(s, &v) || v < 0 || v > max) {
      char most[32];
      std::snprintf(most, sizeof most, "%.0f", max);
      Fail(kScriptError,
           "seconds must be a number of 0 or more and at most " + std::string(most) + ", not \"" + s + "\"");
    }
    return v;
  };

  if (verb == "scene") {
    need(2, "scene NAME");
    if (!engine_.scenes().Has(w[1])) Fail(kScriptError, "unknown scene \"" + w[1] + "\"");
    if (std::string why = SceneModeProblem(w[1], Z_Main_Menu_Ui_Controller::choose_Mode_Level); !why.empty())
      Fail(kScriptError, "scene " + w[1] + " " + why + " (set it with the mode verb first)");
    engine_.scenes().LoadScene(w[1]);
    Tick();  // the switch happens at the end of a tick, as it does in the game,
    Tick();  // and the new scene starts in the next one
  } else if (verb == "mode") {
    need(2, "mode N");
    const int m = intArg(w[1], "the mode");
    if (m < 1 || m > 3) Fail(kScriptError, "the mode is 1 (story), 2 (infinity) or 3 (arena)");
    Z_Main_Menu_Ui_Controller::choose_Mode_Level = m;
  } else if (verb == "story-level") {
    need(2, "story-level N");
    const int l = intArg(w[1], "the level");
    if (l < 1 || l > 120) Fail(kScriptError, "story levels run from 1 to 120");
    Level_Controller::this_Level = l;
  } else if (verb == "profile") {
    if (w.size() < 2) Fail(kScriptError, "usage: profile set KEY INT | profile set-text KEY TEXT");
    KeyValueStore* store = engine_.store();
    if (w[1] == "set") {
      need(4, "profile set KEY INT");
      store->SetInt(w[2], intArg(w[3], "the value"));
    } else if (w[1] == "set-text") {
      if (w.size() < 3) Fail(kScriptError, "usage: profile set-text KEY TEXT");
      store->SetText(w[2], RestAfter(line, 3));
    } else {
      Fail(kScriptError, "unknown profile verb \"" + w[1] + "\"");
    }
    if (!store->Flush()) Fail(kScriptError, "the profile could not be saved");
  } else if (verb == "key" || verb == "pad") {
    if (w.size() != 2 && !(w.size() == 3 && (w[2] == "down" || w[2] == "up")))
      Fail(kScriptError, "usage: " + verb + " NAME [down|up]");
    const bool pad = verb == "pad";
    // Any key a player has can be pressed, bound to something or not (the bindings change).
    const std::string_view known = pad ? ControlNames::KnownPadButton(w[1]) : ControlNames::KnownKey(w[1]);
    if (known.empty())
      Fail(kScriptError, "no " + std::string(pad ? "gamepad button" : "key") + " named \"" + w[1] + "\"");
    if ((w.size() == 2 || w[2] == "down") && engine_.input().OfferCapture(pad, known)) {
      Tick();  // a "press a key" prompt took it
      return;
    }
    const ControlBinding c = pad ? ControlNames::PadButton(known) : ControlNames::Key(known);
    if (w.size() == 2 || w[2] == "down") {
      Control(c, pad, true);
      Tick();  // what the press does (a menu step, a held block) happens in the next tick
    }
    if (w.size() == 2 || w[2] == "up") Control(c, pad, false);
  } else if (verb == "tap" || verb == "hold" || verb == "release") {
    need(2, "tap|hold|release NAME");
    Press(verb, w[1]);
  } else if (verb == "pointer" || verb == "drag") {
    PointerVerb(w);
  } else if (verb == "axis") {
    need(3, "axis H V");
    double h, v;
    if (!ToDouble(w[1], &h) || !ToDouble(w[2], &v) || std::fabs(h) > 1 || std::fabs(v) > 1)
      Fail(kScriptError, "axis values run from -1 to 1");
    engine_.input().SetAxes(InputMap::Source::Stick, static_cast<float>(h), static_cast<float>(v));
  } else if (verb == "wait") {
    need(2, "wait SECONDS");
    RunTicks(std::llround(secondsArg(w[1]) / Time::kTickSeconds));
  } else if (verb == "frames") {
    need(2, "frames N");
    const int n = intArg(w[1], "the frame count");
    if (n < 0 || n > kMaxFrames)
      Fail(kScriptError, "the frame count runs from 0 to " + std::to_string(kMaxFrames) + " (one game day)");
    RunTicks(n);
  } else if (verb == "until") {
    if (!WaitUntil(w)) {
      Fail(kUntilTimedOut, "\"" + RestAfter(line, 0) + "\" did not happen in time");
    }
  } else if (verb == "clock") {
    if (w.size() == 3 && w[1] == "set") {
      auto t = Clock::ParseIso(w[2]);
      if (!t) Fail(kScriptError, "expected a date like 2026-12-23T10:00:00+01:00, not \"" + w[2] + "\"");
      engine_.clock().SetFixed(t->unixSeconds, t->offsetSeconds);
    } else if (w.size() == 3 && w[1] == "advance") {
      if (!engine_.clock().IsFixed()) {
        const double now = engine_.clock().NowUnixSeconds();
        engine_.clock().SetFixed(now, engine_.clock().UtcOffsetSecondsAt(now));
      }
      engine_.clock().Advance(secondsArg(w[2], kMaxClockAdvance));
    } else if (w.size() == 3 && w[1] == "zone") {
      if (!engine_.clock().SetZone(w[2]))
        Fail(kScriptError, "unknown time zone \"" + w[2] + "\" (an IANA name such as Europe/Berlin)");
    } else {
      Fail(kScriptError, "usage: clock set ISO | clock advance SECONDS | clock zone NAME");
    }
  } else if (verb == "dump" && w.size() == 2 && w[1] == "ads") {
    AdsVerb(w);
  } else if (verb == "dump") {
    need(2, "dump profile | dump ui | dump battle | dump ads | dump text-sizes");
    if (w[1] == "profile")
      DumpProfile();
    else if (w[1] == "ui")
      DumpUi();
    else if (w[1] == "text-sizes")
      DumpTextSizes();
    else if (w[1] == "battle")
      out_ << nlohmann::json{{"battle", DumpBattle(Battle())}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
    else
      Fail(kScriptError, "unknown dump \"" + w[1] + "\"");
  } else if (verb == "screenshot") {
    need(2, "screenshot FILE");
    std::string why;
    // A tap or a key since the last tick has changed the scene after its frame was drawn; the
    // saved frame would show the old layout with some of the new texts. Drawing the scene as it
    // stands first (without a tick, so the run stays the same) gives one consistent picture.
    if (!engine_.backend().IsHeadless()) engine_.backend().Present(engine_);
    if (!engine_.backend().SaveScreenshot(w[1], &why)) Fail(kScriptError, "screenshot failed: " + why);
    out_ << nlohmann::json{{"screenshot", w[1]}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
  } else if (verb == "ads") {
    AdsVerb(w);
  } else if (verb == "soak") {
    // --- foes: whole bot battles with the battle's invariants checked after every tick ---
    Soak(w);
  } else if (verb == "relaunch") {
    Fail(kScriptError,
         "relaunch needs the tests' scenario runner (tests/run_scenario.cmake), which runs each part as a game of its "
         "own");
  } else if (verb == "expect" && w.size() >= 2 && w[1] == "ads") {
    AdsVerb(w);
  } else if (verb == "expect") {
    Expect(w, line);
  } else {
    Fail(kScriptError, "unknown verb \"" + verb + "\"");
  }
}

void ScenarioRunner::Press(const std::string& verb, const std::string& name) {
  Scene* scene = engine_.scene();
  GameObject* o = scene ? scene->FindAnyByName(name) : nullptr;
  if (!o) Fail(kScriptError, "no object named \"" + name + "\" in the scene");
  auto* b = o->GetComponent<Button>();
  if (!b) Fail(kScriptError, "\"" + name + "\" is not a button");
  const char* why = nullptr;
  if (!o->activeInHierarchy())
    why = "hidden";
  else if (!b->interactable || !b->enabled)
    why = "disabled";
  else if (IsCovered(*scene, *o, *b))
    why = "covered";
  else if (AdsScript::Covers(engine_, *o))
    why = "covered";  // an ad card is over it
  if (why && verb != "release") {
    out_ << nlohmann::json{{"ignored", name}, {"why", why}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
    return;
  }
  if (verb == "tap")
    b->Tap();
  else if (verb == "hold")
    b->Press();
  else
    b->Release(/*click=*/true);
}

// One key or pad button going down or up, through the same input map the window feeds.
void ScenarioRunner::Control(const ControlBinding& c, bool pad, bool down) {
  InputMap& input = engine_.input();
  if (down) input.PushMenuCommand(c.command);
  auto& dirs = pad ? padDirs_ : keyDirs_;
  if (c.direction >= 0) {
    dirs[static_cast<std::size_t>(c.direction)] = down;
    const float h = (dirs[1] ? 1.0f : 0.0f) - (dirs[0] ? 1.0f : 0.0f);
    const float v = (dirs[2] ? 1.0f : 0.0f) - (dirs[3] ? 1.0f : 0.0f);
    input.SetAxes(pad ? InputMap::Source::Gamepad : InputMap::Source::Keyboard, h, v);
  }
  // Script controls get their own ids, apart from the window's key codes.
  if (c.action != GameAction::Count)
    input.SetAction(engine_.scene(), c.action, down,
                    (pad ? 0x7F000100u : 0x7F000000u) + static_cast<std::uint32_t>(c.action));
}

// pointer down|move|up X Y: one finger on the canvas, through the same routing as the window's
// touches. drag NAME X Y: that finger takes the named object by its middle, carries it to X Y
// over a few ticks and lets go there.
void ScenarioRunner::PointerVerb(const std::vector<std::string>& w) {
  Scene* scene = engine_.scene();
  if (!scene) Fail(kScriptError, "there is no scene");
  auto point = [&](const std::string& xs, const std::string& ys) {
    double x, y;
    if (!ToDouble(xs, &x) || !ToDouble(ys, &y) || x < 0 || x > 1000 || y < 0 || y > 600)
      Fail(kScriptError, "a point on the canvas runs from 0 0 to 1000 600");
    return Vec2{static_cast<float>(x), static_cast<float>(y)};
  };
  constexpr std::int64_t kFinger = 0;
  if (w[0] == "pointer") {
    if (w.size() != 4 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
      Fail(kScriptError, "usage: pointer down|move|up X Y");
    const Vec2 p = point(w[2], w[3]);
    if (w[1] == "down")
      pointer_.Down(*scene, kFinger, p);
    else if (w[1] == "move")
      pointer_.Move(*scene, kFinger, p);
    else
      pointer_.Up(*scene, kFinger, p);
    Tick();
    return;
  }
  if (w.size() != 4) Fail(kScriptError, "usage: drag NAME X Y");
  GameObject* o = scene->FindAnyByName(w[1]);
  if (!o) Fail(kScriptError, "no object named \"" + w[1] + "\" in the scene");
  auto* widget = o->GetComponent<Widget>();
  if (!widget || !o->activeInHierarchy()) Fail(kScriptError, "\"" + w[1] + "\" is not a shown widget");
  const Widget::Rect r = widget->CanvasRect();
  const Vec2 from{r.x + r.w / 2, r.y + r.h / 2};
  const Vec2 to = point(w[2], w[3]);
  if (pointer_.HitTest(*scene, from) != o) {
    out_ << nlohmann::json{{"ignored", w[1]}, {"why", "covered"}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
    return;
  }
  pointer_.Down(*scene, kFinger, from);
  Tick();
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    pointer_.Move(*scene, kFinger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Tick();
  }
  pointer_.Up(*scene, kFinger, to);
  Tick();
}

// A finger on the middle of the button would land on something drawn over it (a lock overlay,
// the input blocker): the press a player could not make is refused like a hidden one.
bool ScenarioRunner::IsCovered(const Scene& scene, const GameObject& o, const Button& b) {
  const Widget::Rect r = b.CanvasRect();
  PointerRouter router;
  const GameObject* top = router.HitTest(scene, {r.x + r.w / 2, r.y + r.h / 2});
  return top && top != &o;
}

bool ScenarioRunner::WaitUntil(const std::vector<std::string>& w) {
  if (w.size() != 3 && w.size() != 5)
    Fail(kScriptError, "usage: until shown NAME [max SECONDS] | until scene NAME [max SECONDS]");
  double maxSeconds = kDefaultUntilMax;
  if (w.size() == 5) {
    if (w[3] != "max" || !ToDouble(w[4], &maxSeconds) || maxSeconds < 0 || maxSeconds > kMaxWaitSeconds)
      Fail(kScriptError, "usage: ... max SECONDS, from 0 to 86400 (one game day)");
  }
  const std::string& what = w[1];
  const std::string& name = w[2];
  if (what != "shown" && what != "scene") Fail(kScriptError, "until takes shown or scene, not \"" + what + "\"");
  auto holds = [&] {
    Scene* s = engine_.scene();
    if (!s) return false;
    if (what == "scene") return s->name() == name;
    GameObject* o = s->FindAnyByName(name);
    return o && o->activeInHierarchy();
  };
  const std::int64_t maxTicks = std::llround(maxSeconds / Time::kTickSeconds);
  for (std::int64_t i = 0; i <= maxTicks; ++i) {
    if (holds()) return true;
    if (i < maxTicks) Tick();
  }
  return false;
}

const GameController& ScenarioRunner::Battle() const {
  Scene* s = engine_.scene();
  const GameController* gc = s ? s->FindComponent<GameController>() : nullptr;
  if (!gc) Fail(kScriptError, "there is no battle: load the Play scene first");
  return *gc;
}

void ScenarioRunner::DumpProfile() {
  nlohmann::json all = nlohmann::json::object();
  for (auto& e : engine_.store()->All()) {
    if (e.kind == KeyValueStore::Kind::Int)
      all[e.key] = e.intValue;
    else
      all[e.key] = e.textValue;
  }
  out_ << nlohmann::json{{"profile", all}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
}

namespace {
// What `dump ui` shows of one object and `expect ui` checks; empty for an object with no widget.
nlohmann::json UiFields(const GameObject& o, const Backend& backend) {
  nlohmann::json fields = nlohmann::json::object();
  for (auto& c : o.components()) {
    if (auto* t = dynamic_cast<Text*>(c.get())) {
      fields["text"] = t->text();
      // In the window: how big the text came out on screen, in canvas pixels.
      float left = 0, w = 0, h = 0;
      if (backend.DrawnText(t, &left, &w, &h)) fields["drawn"] = {CleanFloat(w), CleanFloat(h)};
    }
    if (auto* b = dynamic_cast<Button*>(c.get())) {
      fields["enabled"] = b->interactable && b->enabled;
      if (!b->label.empty()) fields["label"] = b->label;
    }
    if (auto* sl = dynamic_cast<Slider*>(c.get())) {
      fields["min"] = CleanFloat(sl->minValue);
      fields["max"] = CleanFloat(sl->maxValue);
      fields["value"] = CleanFloat(sl->value);
    }
    if (auto* im = dynamic_cast<Image*>(c.get())) {
      fields["color"] = {CleanFloat(im->color.r), CleanFloat(im->color.g), CleanFloat(im->color.b),
                         CleanFloat(im->color.a)};
      fields["picture"] = im->shape;
    }
  }
  // Where a finger would touch it, and whether the keyboard and gamepad focus is on it.
  if (auto* w = o.GetComponent<Widget>(); w && !fields.empty()) {
    const Widget::Rect r = w->CanvasRect();
    fields["rect"] = {CleanFloat(r.x), CleanFloat(r.y), CleanFloat(r.w), CleanFloat(r.h)};
    if (w->opacity != 1.0f) fields["opacity"] = CleanFloat(w->opacity);
  }
  if (const MenuFocus* f = MenuFocus::Of(o.scene()); f && f->focused() == &o) fields["focused"] = true;
  return fields;
}

}  // namespace

void ScenarioRunner::DumpUi() {
  nlohmann::json ui = nlohmann::json::object();
  if (Scene* s = engine_.scene()) {
    s->ForEachObject([&](GameObject& o) {
      if (!o.activeInHierarchy()) return;
      nlohmann::json fields = UiFields(o, engine_.backend());
      if (fields.empty()) return;
      std::string key = o.name;
      for (int n = 2; ui.contains(key); ++n) key = o.name + "#" + std::to_string(n);
      ui[key] = fields;
    });
  }
  out_ << nlohmann::json{{"ui", ui}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
}

// expect profile KEY VALUE | expect text NAME TEXT... | expect shown NAME | expect hidden NAME |
// expect enabled NAME true|false | expect ui NAME FIELD VALUE | expect scene NAME | expect log TEXT...
void ScenarioRunner::Expect(const std::vector<std::string>& w, const std::string& line) {
  if (w.size() == 2 && w[1] == "texts-fit") return ExpectTextsFit();
  if (w.size() < 3)
    Fail(kScriptError, "usage: expect profile|text|shown|hidden|enabled|ui|scene|log ... | expect texts-fit");
  const std::string& what = w[1];
  Scene* scene = engine_.scene();
  auto object = [&](const std::string& name) {
    GameObject* o = scene ? scene->FindAnyByName(name) : nullptr;
    if (!o) Fail(kExpectFailed, "expected an object named \"" + name + "\"; there is none");
    return o;
  };
  if (what == "profile") {
    if (w.size() != 4) Fail(kScriptError, "usage: expect profile KEY VALUE");
    std::string found = "absent";
    for (auto& e : engine_.store()->All())
      if (e.key == w[2]) found = e.kind == KeyValueStore::Kind::Int ? std::to_string(e.intValue) : e.textValue;
    if (found != w[3]) Fail(kExpectFailed, "expected profile " + w[2] + " = " + w[3] + ", found " + found);
  } else if (what == "text") {
    // A text with leading or trailing spaces is written in double quotes.
    std::string want = RestAfter(line, 3);
    if (want.size() >= 2 && want.front() == '"' && want.back() == '"') want = want.substr(1, want.size() - 2);
    auto* t = object(w[2])->GetComponent<Text>();
    if (!t) Fail(kExpectFailed, "\"" + w[2] + "\" has no text");
    if (t->text() != want)
      Fail(kExpectFailed, "expected " + w[2] + " to read \"" + want + "\", it reads \"" + t->text() + "\"");
  } else if (what == "shown" || what == "hidden") {
    const bool shown = object(w[2])->activeInHierarchy();
    if (shown != (what == "shown")) Fail(kExpectFailed, "expected " + w[2] + " to be " + what);
  } else if (what == "enabled") {
    if (w.size() != 4 || (w[3] != "true" && w[3] != "false"))
      Fail(kScriptError, "usage: expect enabled NAME true|false");
    auto* b = object(w[2])->GetComponent<Button>();
    if (!b) Fail(kExpectFailed, "\"" + w[2] + "\" is not a button");
    const bool is = b->interactable && b->enabled;
    if (is != (w[3] == "true")) Fail(kExpectFailed, "expected " + w[2] + " enabled " + w[3]);
  } else if (what == "ui") {
    // One field of the object's `dump ui` entry; whether the object is shown is left to expect
    // shown.
    if (w.size() != 5) Fail(kScriptError, "usage: expect ui NAME FIELD VALUE");
    const nlohmann::json fields = UiFields(*object(w[2]), engine_.backend());
    if (!fields.contains(w[3])) Fail(kExpectFailed, "\"" + w[2] + "\" has no widget field \"" + w[3] + "\"");
    // Numbers and colours compare by value, so 2 matches 2.0 and [1,1,1,1] a white colour.
    const nlohmann::json& v = fields[w[3]];
    const std::string found = v.is_string() ? v.get<std::string>() : v.dump();
    const nlohmann::json want = nlohmann::json::parse(w[4], nullptr, false);
    const bool same = found == w[4] || (!v.is_string() && !want.is_discarded() && want == v);
    if (!same) Fail(kExpectFailed, "expected " + w[2] + " " + w[3] + " = " + w[4] + ", found " + found);
  } else if (what == "scene") {
    const std::string now = scene ? scene->name() : "(none)";
    if (now != w[2]) Fail(kExpectFailed, "expected scene " + w[2] + ", the scene is " + now);
  } else if (what == "battle") {
    if (w.size() != 4) Fail(kScriptError, "usage: expect battle FIELD VALUE");
    const nlohmann::json b = DumpBattle(Battle());
    if (!b.contains(w[2])) Fail(kScriptError, "the battle has no number named \"" + w[2] + "\"");
    const nlohmann::json& v = b[w[2]];
    const std::string found = v.is_string() ? v.get<std::string>() : v.dump();
    if (found != w[3]) Fail(kExpectFailed, "expected battle " + w[2] + " = " + w[3] + ", found " + found);
  } else if (what == "log") {
    const std::string want = RestAfter(line, 2);
    for (auto& l : logSeen_)
      if (l.find(want) != std::string::npos) return;
    Fail(kExpectFailed, "expected a log line containing \"" + want + "\"");
  } else {
    Fail(kScriptError, "unknown expect \"" + what + "\"");
  }
}

void ScenarioRunner::ExpectTextsFit() {
  const Backend& b = engine_.backend();
  if (b.IsHeadless()) Fail(kScriptError, "expect texts-fit needs the window: the texts' drawn sizes come from it");
  Scene* scene = engine_.scene();
  int checked = 0;
  std::string cut;
  if (scene)
    scene->ForEachObject([&](GameObject& o) {
      const Text* t = o.activeInHierarchy() ? o.GetComponent<Text>() : nullptr;
      float left = 0, w = 0, h = 0;
      if (!t || !t->enabled || t->text().empty() || !b.DrawnText(t, &left, &w, &h)) return;
      ++checked;
      float share = 1;
      int lines = 1;
      if (b.DrawnTextFit(t, &share, &lines)) {
        const std::string key = scene->name() + ": " + (o.parent() ? o.parent()->name + "/" : "") + o.name;
        auto [seen, fresh] = textsSeen_.try_emplace(key, SeenText{share, lines > 1});
        if (!fresh) {
          seen->second.share = std::min(seen->second.share, share);
          seen->second.wrapped = seen->second.wrapped || lines > 1;
        }
      }
      const Widget::Rect r = t->CanvasRect();
      // What the text covers (its glyphs across, its lines centred down) must lie in its
      // rect and, for a text on the screen, wholly on it. Half a pixel for rounding.
      const float top = r.y + (r.h - h) / 2;
      const bool onScreen = r.x < 1000 && r.x + r.w > 0 && r.y < 600 && r.y + r.h > 0;
      const bool inCanvas = !onScreen || (left >= -0.5f && left + w <= 1000.5f && top >= -0.5f && top + h <= 600.5f);
      const bool inRect = left >= r.x - 0.5f && left + w <= r.x + r.w + 0.5f && h <= r.h + 0.5f;
      // Nor may it run into a neighbour beside it: a sibling's text or a picture smaller than it
      // (an icon; a larger one is what it sits on). Boxes may touch and lines may crowd a little
      // from above or below (a line's height counts its whole font size), so only what covers at
      // least half the height of the shorter of the two counts.
      if (o.parent())
        for (GameObject* sib : o.parent()->children()) {
          if (sib == &o || !sib->activeInHierarchy()) continue;
          Widget::Rect n{};
          float nl = 0, nw = 0, nh = 0;
          if (const Text* st = sib->GetComponent<Text>();
              st && st->enabled && !st->text().empty() && b.DrawnText(st, &nl, &nw, &nh)) {
            const Widget::Rect sr = st->CanvasRect();
            n = {nl, sr.y + (sr.h - nh) / 2, nw, nh};
          } else if (const Image* im = sib->GetComponent<Image>(); im && im->enabled) {
            n = im->CanvasRect();
            if (n.w >= w && n.h >= h) continue;
          } else {
            continue;
          }
          const float across = std::min(left + w, n.x + n.w) - std::max(left, n.x);
          const float down = std::min(top + h, n.y + n.h) - std::max(top, n.y);
          if (across <= 0.5f || down < 0.5f * std::min(h, n.h)) continue;
          char line[200];
          std::snprintf(line, sizeof line, " %s runs %.1f into %s;", o.name.c_str(), across, sib->name.c_str());
          cut += line;
        }
      if (inRect && inCanvas) return;
      char line[160];
      std::snprintf(line, sizeof line, " %s drawn %.1f x %.1f at %.1f, %.1f in %.1f x %.1f at %.1f, %.1f;",
                    o.name.c_str(), w, h, left, top, r.w, r.h, r.x, r.y);
      cut += line;
    });
  if (checked == 0) Fail(kExpectFailed, "expected drawn texts to check; the last frame drew none");
  if (!cut.empty()) Fail(kExpectFailed, "texts cut (outside their box or the screen, or into a neighbour):" + cut);
}

void ScenarioRunner::DumpTextSizes() {
  if (engine_.backend().IsHeadless())
    Fail(kScriptError, "dump text-sizes needs the window: the texts' drawn sizes come from it");
  const int chosen = Settings::Current().textSize;
  int oneLine = 0, full = 0, wrapped = 0;
  std::vector<std::pair<int, std::string>> held;
  for (const auto& [name, seen] : textsSeen_) {
    if (seen.wrapped) {
      ++wrapped;
      continue;
    }
    ++oneLine;
    // The fitted size is a whole number of pixels: a share this close to 1 is the asked size.
    if (seen.share >= 0.999f)
      ++full;
    else
      held.emplace_back(static_cast<int>(std::lround(seen.share * static_cast<float>(chosen))), name);
  }
  std::sort(held.begin(), held.end());
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [percent, name] : held) list.push_back({name, percent});
  out_ << nlohmann::json{{"text_sizes",
                          {{"text_size", chosen},
                           {"one_line", oneLine},
                           {"full_size", full},
                           {"wrapped", wrapped},
                           {"held", list}}}}
              .dump(-1, ' ', false, kReplaceBadUtf8)
       << '\n';
}

void ScenarioRunner::AdsVerb(const std::vector<std::string>& w) {
  try {
    AdsScript::Run(engine_, w, out_);
  } catch (const AdsScript::ExpectFailed& e) {
    Fail(kExpectFailed, e.what());
  } catch (const std::invalid_argument& e) {
    Fail(kScriptError, e.what());
  }
}

// --- the player fighter's verbs ---------------------------------------------------------------

ScenarioRunner::~ScenarioRunner() = default;

const Player_Controller& ScenarioRunner::Player() const {
  const Player_Controller* p = engine_.scene() ? engine_.scene()->FindComponent<Player_Controller>() : nullptr;
  if (!p) Fail(kScriptError, "there is no player fighter: load the Play scene first");
  return *p;
}

bool ScenarioRunner::PlayerVerb(const std::vector<std::string>& w) {
  if (w[0] == "bot") {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) Fail(kScriptError, "usage: bot on | bot off");
    if (w[1] == "on") {
      if (!bot_) bot_ = std::make_unique<PlayerBot>();
    } else if (bot_) {
      if (engine_.scene()) bot_->Release(*engine_.scene());
      bot_.reset();
    }
    return true;
  }
  if (w[0] == "dump" && w.size() == 2 && w[1] == "player") {
    out_ << nlohmann::json{{"player", DumpPlayer(Player())}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
    return true;
  }
  if (w[0] == "expect" && w.size() >= 2 && w[1] == "player") {
    if (w.size() != 4) Fail(kScriptError, "usage: expect player FIELD VALUE");
    const nlohmann::json d = DumpPlayer(Player());
    if (!d.contains(w[2])) Fail(kScriptError, "the player has no field named \"" + w[2] + "\"");
    const nlohmann::json& v = d[w[2]];
    const std::string found = v.is_string() ? v.get<std::string>() : v.dump();
    if (found != w[3]) Fail(kExpectFailed, "expected player " + w[2] + " = " + w[3] + ", found " + found);
    return true;
  }
  return false;
}

// soak BATTLES [SEED [FIRST]]: FIRST replays from that battle of a longer run; STRIKELINE_SOAK_BATTLES in the
// environment overrides the count, so the same test case runs short by default and in full on demand.
void ScenarioRunner::Soak(const std::vector<std::string>& w) {
  if (w.size() < 2 || w.size() > 4) Fail(kScriptError, "usage: soak BATTLES [SEED [FIRST]]");
  std::int64_t n = 0, seed = 1, first = 0;
  const std::string most = std::to_string(kMaxSoakBattles);
  if (!ToInt(w[1], &n) || n < 1 || n > kMaxSoakBattles)
    Fail(kScriptError, "the number of battles runs from 1 to " + most + ", not \"" + w[1] + "\"");
  if (w.size() >= 3 && !ToInt(w[2], &seed)) Fail(kScriptError, "the seed must be a whole number");
  if (w.size() == 4 && (!ToInt(w[3], &first) || first < 0 || first > 100000))
    Fail(kScriptError, "the first battle must be a whole number from 0");
  if (const char* env = std::getenv("STRIKELINE_SOAK_BATTLES")) {
    std::int64_t v = 0;
    if (!ToInt(env, &v) || v < 1 || v > kMaxSoakBattles)
      Fail(kScriptError, "STRIKELINE_SOAK_BATTLES runs from 1 to " + most);
    n = v;
  }
  BattleSoak soak(
      engine_, [this] { Tick(); },
      [this] {
        if (bot_ && engine_.scene()) bot_->Release(*engine_.scene());
        bot_ = std::make_unique<PlayerBot>();
      });
  BattleSoak::Options o;
  o.battles = static_cast<int>(n);
  o.seed = static_cast<std::uint64_t>(seed);
  o.first = static_cast<int>(first);
  const BattleSoak::Result r = soak.Run(o);
  if (bot_ && engine_.scene()) bot_->Release(*engine_.scene());
  bot_.reset();
  out_ << nlohmann::json{{"soak",
                          {{"battles", r.battles},
                           {"wins", r.wins},
                           {"losses", r.losses},
                           {"ticks", r.ticks},
                           {"foe_longest_undecided_seconds", std::round(r.longestUndecided * 100) / 100}}}}
              .dump(-1, ' ', false, kReplaceBadUtf8)
       << '\n';
  if (!r.failure.empty()) {
    // What the failed battle looked like, for replaying it with FIRST.
    if (Scene* sc = engine_.scene(); sc && sc->FindComponent<GameController>()) {
      out_ << nlohmann::json{{"battle", DumpBattle(Battle())}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
      if (sc->FindComponent<Player_Controller>())
        out_ << nlohmann::json{{"player", DumpPlayer(Player())}}.dump(-1, ' ', false, kReplaceBadUtf8) << '\n';
    }
    Fail(kExpectFailed, "soak: " + r.failure);
  }
}
