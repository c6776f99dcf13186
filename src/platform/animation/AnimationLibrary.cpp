/*
 * Turns JSON animation content into checked clips and controllers and hands them out by name. A
 * lazy library only scans its files for entry names and keeps the text pending; the first lookup
 * of a name parses that entry and moves it to the loaded maps. Otherwise, or when the scan does
 * not accept a file, LoadNow parses the whole batch at once. Both ways go through ParseClip,
 * ParseController and Link, where names become indices, and bad content ends in a ContentError.
 * Controllers keep plain pointers to clips, so the library must outlive whatever uses them.
 */
#include "animation/AnimationLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <sstream>

#include "core/Bindings.h"
#include "core/Content.h"
#include "core/ContentScan.h"

namespace {

std::string Seconds(float t) {
  // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000" in the messages.
  std::ostringstream s;
  s << t << " s";
  return s.str();
}

// Rejects members we do not read: a misspelt "lop": true would otherwise quietly not loop.
void CheckMembers(const ContentNode& n, std::initializer_list<std::string_view> allowed) {
  if (!n.IsObject()) n.Fail("expected an object");
  for (auto it = n.json().begin(); it != n.json().end(); ++it) {
    bool ok = false;
    for (auto a : allowed)
      if (it.key() == a) ok = true;
    // The member's own path is put together here, so the message points at the misspelt field and
    // not at the object around it.
    if (!ok) throw ContentError(n.file(), n.path() + "/" + it.key(), "unknown field \"" + it.key() + "\"");
  }
}

std::string RequiredName(const ContentNode& n) {
  std::string name = n.String("name");
  if (name.empty()) n["name"].Fail("name must not be empty");
  return name;
}

// Both ends are allowed: in a clip of 2 s, a key or event at 0 or at exactly 2 passes.
float ReadTime(const ContentNode& n, float length) {
  const float t = n.Float();
  if (t < 0) n.Fail("time " + Seconds(t) + " is negative");
  if (t > length) n.Fail("time " + Seconds(t) + " is past the clip length " + Seconds(length));
  return t;
}

// Writes to p only on a match; for an unknown name it returns false and leaves p as it was, so the
// caller can report the name.
bool ParseProperty(std::string_view s, AnimProperty* p) {
  static const std::pair<std::string_view, AnimProperty> names[] = {
      {"active", AnimProperty::Active}, {"rotation", AnimProperty::Rotation}, {"x", AnimProperty::X},
      {"y", AnimProperty::Y},           {"scaleX", AnimProperty::ScaleX},     {"scaleY", AnimProperty::ScaleY},
      {"alpha", AnimProperty::Alpha}};
  for (auto& [name, prop] : names)
    if (s == name) {
      *p = prop;
      return true;
    }
  return false;
}

// An empty path means the animator's own object. "/Torso", "Torso/" and "Torso//Arm" are refused
// because each holds an empty part. Whether such a child exists is not known here and not checked.
bool ValidPath(std::string_view path) {
  if (path.empty()) return true;
  if (path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string_view::npos;
}

// Builds one clip completely or throws, so a caller never holds a half-read one. The length is
// read first because the event and key times are checked against it.
std::unique_ptr<AnimationClip> ParseClip(const ContentNode& n) {
  CheckMembers(n, {"name", "length", "events", "tracks"});
  auto clip = std::make_unique<AnimationClip>();
  clip->name = RequiredName(n);
  clip->file = n.file();
  clip->length = n.Float("length");
  if (clip->length <= 0) n["length"].Fail("clip length must be above 0");

  if (n.Has("events")) {
    ContentNode events = n["events"];
    for (std::size_t i = 0; i < events.Size(); ++i) {
      ContentNode e = events.At(i);
      CheckMembers(e, {"time", "call", "int"});
      AnimationEvent ev;
      ev.time = ReadTime(e["time"], clip->length);
      ev.call = e.String("call");
      // A misspelt call fails when the clip is parsed and not when playback first reaches the
      // event. The operations must therefore be known to Bindings before any clip that calls them
      // is parsed.
      if (!Bindings::IsKnown(ev.call)) e["call"].Fail("no class has an operation named \"" + ev.call + "\"");
      ev.arg = e.Int("int", 0);
      clip->events.push_back(std::move(ev));
    }
    // Events may stand in the file in any order. The sort is stable so that two events at the same
    // time keep their file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  if (n.Has("tracks")) {
    ContentNode tracks = n["tracks"];
    for (std::size_t i = 0; i < tracks.Size(); ++i) {
      ContentNode t = tracks.At(i);
      CheckMembers(t, {"path", "property", "keys"});
      AnimationTrack track;
      track.path = t.String("path");
      if (!ValidPath(track.path)) t["path"].Fail("bad object path \"" + track.path + "\"");
      const std::string prop = t.String("property");
      if (!ParseProperty(prop, &track.property))
        t["property"].Fail("unknown property \"" + prop + "\" (active, rotation, x, y, scaleX, scaleY, alpha)");
      if (track.property == AnimProperty::Active && track.path.empty())
        t["path"].Fail("a clip cannot switch the animator's own object on or off; use an event");
      // Link gives each pair of path and property a single binding, so two such tracks in one clip
      // would both write the same value.
      for (auto& other : clip->tracks)
        if (other.path == track.path && other.property == track.property)
          t.Fail("\"" + prop + "\" of \"" + track.path + "\" is keyed twice in this clip");
      ContentNode keys = t["keys"];
      if (keys.Size() == 0) keys.Fail("a track needs at least one key");
      for (std::size_t k = 0; k < keys.Size(); ++k) {
        ContentNode key = keys.At(k);
        if (!key.IsArray() || key.Size() != 2) key.Fail("a key is [time, value]");
        const float time = ReadTime(key.At(0), clip->length);
        // Only a step backwards is refused. Two keys at the same time are allowed and make a jump,
        // while AnimationTrack::Sample relies on times that never decrease.
        if (!track.times.empty() && time < track.times.back())
          key.At(0).Fail("keys out of order: " + Seconds(time) + " comes after " + Seconds(track.times.back()));
        float value;
        if (track.property == AnimProperty::Active) {
          value = key.At(1).Bool() ? 1.0f : 0.0f;
        } else {
          value = key.At(1).Float();
          if (track.property == AnimProperty::Alpha && (value < 0 || value > 1))
            key.At(1).Fail("alpha must be between 0 and 1");
        }
        track.times.push_back(time);
        track.values.push_back(value);
      }
      // A held value needs no search. Not for -0: a blend of it with itself gives +0.
      track.constant =
          !std::signbit(track.values.front()) &&
          std::all_of(track.values.begin(), track.values.end(), [&](float v) { return v == track.values.front(); });
      clip->tracks.push_back(std::move(track));
    }
  }
  return clip;
}

// A controller whose clip names are not looked up yet: clips may come from files read later.
struct PendingController {
  std::unique_ptr<AnimatorController> controller;
  // Both lists run parallel to the controller's states: entry i belongs to state i, and Link reads
  // them by that index.
  std::vector<std::string> clipNames;  // per state
  std::vector<std::string> clipPaths;  // per state, for messages
};

// Searches the states added so far, so it may only be called once all states of the controller are
// in place.
int StateIndex(const AnimatorController& c, const ContentNode& n) {
  const std::string name = n.String();
  const int i = c.FindState(name);
  if (i < 0) n.Fail("unknown state \"" + name + "\"");
  return i;
}

// Also checks the kind, so that a transition's trigger cannot name an int parameter, nor a
// condition a trigger.
int ParameterIndex(const AnimatorController& c, const ContentNode& n, bool wantTrigger) {
  const std::string name = n.String();
  const int i = c.FindParameter(name);
  if (i < 0) n.Fail("unknown parameter \"" + name + "\"");
  if (c.parameters[static_cast<std::size_t>(i)].trigger != wantTrigger)
    n.Fail("parameter \"" + name + "\" is " + (wantTrigger ? "an int, not a trigger" : "a trigger, not an int"));
  return i;
}

// `at` is where the controller is in its file, for the messages of clips looked up later.
PendingController ParseController(const ContentNode& n, const std::string& at) {
  // The sections are read in the order of their references: transitions name both parameters and
  // states, so those two come first, wherever they stand in the file.
  CheckMembers(n, {"name", "parameters", "states", "default", "transitions"});
  PendingController pc;
  pc.controller = std::make_unique<AnimatorController>();
  AnimatorController& c = *pc.controller;
  c.name = RequiredName(n);
  c.file = n.file();

  if (n.Has("parameters")) {
    ContentNode params = n["parameters"];
    for (std::size_t i = 0; i < params.Size(); ++i) {
      ContentNode p = params.At(i);
      CheckMembers(p, {"name", "type", "value"});
      AnimatorParameter param;
      param.name = RequiredName(p);
      if (c.FindParameter(param.name) >= 0) p["name"].Fail("parameter \"" + param.name + "\" is defined twice");
      const std::string type = p.String("type");
      if (type == "trigger")
        param.trigger = true;
      else if (type != "int")
        p["type"].Fail("parameter type must be trigger or int");
      if (p.Has("value")) {
        if (param.trigger) p["value"].Fail("a trigger has no starting value");
        param.initial = p.Int("value");
      }
      c.parameters.push_back(std::move(param));
    }
  }

  // States in two passes: "next" may name a state defined further down.
  ContentNode states = n["states"];
  // The default falls back to state 0, which only exists because an empty list is refused here.
  if (states.Size() == 0) states.Fail("a controller needs at least one state");
  const std::string statesPath = at + "/states";
  for (std::size_t i = 0; i < states.Size(); ++i) {
    ContentNode s = states.At(i);
    CheckMembers(s, {"name", "clip", "speed", "loop", "next"});
    AnimatorState st;
    st.name = RequiredName(s);
    // A transition's "from" reads "any" as every state, so a state of that name could not be
    // addressed there.
    if (st.name == "any") s["name"].Fail("\"any\" is reserved for any-state transitions");
    if (c.FindState(st.name) >= 0) s["name"].Fail("state \"" + st.name + "\" is defined twice");
    st.speed = s.Float("speed", 1.0f);
    if (st.speed < 0) s["speed"].Fail("speed must not be negative");
    st.loop = s.Bool("loop", false);
    if (st.loop && s.Has("next")) s["next"].Fail("a looping state never reaches its end, so \"next\" is never taken");
    // The clip name stays text for now, with its place in the file beside it, so that Link can
    // still report an unknown clip at the right spot.
    pc.clipNames.push_back(s.String("clip"));
    pc.clipPaths.push_back(statesPath + "/" + std::to_string(i) + "/clip");
    c.states.push_back(std::move(st));
  }
  // Has to be settled before the loop below, because a state without "next" goes to the default
  // state. A default state without "next" therefore gets itself.
  c.defaultState = n.Has("default") ? StateIndex(c, n["default"]) : 0;
  for (std::size_t i = 0; i < states.Size(); ++i) {
    ContentNode s = states.At(i);
    c.states[i].next = s.Has("next") ? StateIndex(c, s["next"]) : c.defaultState;
  }

  if (n.Has("transitions")) {
    ContentNode list = n["transitions"];
    for (std::size_t i = 0; i < list.Size(); ++i) {
      ContentNode t = list.At(i);
      CheckMembers(t, {"from", "to", "trigger", "when", "atEnd", "toSelf"});
      AnimatorTransition tr;
      tr.from = t.String("from") == "any" ? -1 : StateIndex(c, t["from"]);
      tr.to = StateIndex(c, t["to"]);
      if (t.Has("trigger")) tr.trigger = ParameterIndex(c, t["trigger"], true);
      if (t.Has("when")) {
        ContentNode when = t["when"];
        for (std::size_t k = 0; k < when.Size(); ++k) {
          ContentNode w = when.At(k);
          CheckMembers(w, {"param", "equals", "greater", "less"});
          AnimatorCondition cond;
          cond.parameter = ParameterIndex(c, w["param"], false);
          // Counts the operators given. A condition such as {"param": "p", "greater": 1, "less":
          // 5} reaches 2 and is refused; without the count the last one read would silently win.
          int ops = 0;
          if (w.Has("equals")) cond.op = AnimatorCondition::Equals, cond.value = w.Int("equals"), ++ops;
          if (w.Has("greater")) cond.op = AnimatorCondition::Greater, cond.value = w.Int("greater"), ++ops;
          if (w.Has("less")) cond.op = AnimatorCondition::Less, cond.value = w.Int("less"), ++ops;
          if (ops != 1) w.Fail("a condition needs exactly one of equals, greater, less");
          tr.when.push_back(cond);
        }
      }
      tr.atEnd = t.Bool("atEnd", false);
      tr.toSelf = t.Bool("toSelf", false);
      // With none of the three, nothing would say when the transition is to be taken.
      if (tr.trigger < 0 && tr.when.empty() && !tr.atEnd)
        t.Fail("a transition needs a trigger, a \"when\" condition or \"atEnd\"");
      // Taken before the push below, so it is the position the transition is about to get. Each
      // list of indices thereby keeps the file order.
      const int index = static_cast<int>(c.transitions.size());
      if (tr.from < 0)
        c.anyStateTransitions.push_back(index);
      else
        c.states[static_cast<std::size_t>(tr.from)].transitions.push_back(index);
      c.transitions.push_back(std::move(tr));
    }
  }
  return pc;
}

// Gathers the clips a controller plays and the table of everything they animate. `findClip`
// gives a clip by name, or null.
template <class FindClip>
void Link(PendingController& pc, FindClip&& findClip) {
  AnimatorController& c = *pc.controller;
  for (std::size_t s = 0; s < c.states.size(); ++s) {
    const AnimationClip* clip = findClip(pc.clipNames[s]);
    if (!clip) throw ContentError(c.file, pc.clipPaths[s], "unknown clip \"" + pc.clipNames[s] + "\"");
    int use = -1;
    // States that play the same clip share one clip use, so its bindings and event calls are set
    // up once per controller.
    for (std::size_t u = 0; u < c.clipUses.size(); ++u)
      if (c.clipUses[u].clip == clip) use = static_cast<int>(u);
    if (use < 0) {
      use = static_cast<int>(c.clipUses.size());
      AnimatorClipUse cu;
      cu.clip = clip;
      // The running total gives each clip its own stretch of the call table: clips with 3 and 2
      // events start at 0 and 3, and eventCount ends at 5.
      cu.eventBase = c.eventCount;
      c.eventCount += static_cast<int>(clip->events.size());
      for (auto& track : clip->tracks) {
        // Tracks of different clips that drive the same property of the same path get the same
        // binding index.
        int b = -1;
        for (std::size_t k = 0; k < c.bindings.size(); ++k)
          if (c.bindings[k].path == track.path && c.bindings[k].property == track.property) b = static_cast<int>(k);
        if (b < 0) {
          b = static_cast<int>(c.bindings.size());
          c.bindings.push_back({track.path, track.property});
        }
        cu.trackBinding.push_back(b);
      }
      c.clipUses.push_back(std::move(cu));
    }
    c.states[s].clipUse = use;
  }
  // This needs a second pass, as the binding table is only complete after the last state. If the
  // first clip uses bindings 0 and 1 and a later one adds 2, the first ends with {1, 1, 0}.
  for (auto& cu : c.clipUses) {
    // The check for tracks is needed because all_of is true for an empty list, and a clip without
    // tracks holds nothing.
    cu.holdsSwitches = !cu.clip->tracks.empty() &&
                       std::all_of(cu.clip->tracks.begin(), cu.clip->tracks.end(), [](const AnimationTrack& t) {
                         return t.property == AnimProperty::Active && t.constant;
                       });
    cu.animates.assign(c.bindings.size(), 0);
    for (int b : cu.trackBinding) cu.animates[static_cast<std::size_t>(b)] = 1;
  }
}

}  // namespace

// Created at the first call, and the same object for every caller.
AnimationLibrary& AnimationLibrary::Shared() {
  static AnimationLibrary library(true);
  return library;
}

// Takes only the .json files directly in the folder and does not go into subfolders.
void AnimationLibrary::LoadFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(dir)) throw ContentError(dir, "", "animation folder not found");
  std::vector<std::string> files;
  for (auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
  // A directory is listed in no fixed order. Sorting makes the load order, and with it the file
  // blamed for a duplicate name, the same on every run.
  std::sort(files.begin(), files.end());
  LoadFiles(files);
}

void AnimationLibrary::LoadFiles(const std::vector<std::string>& files) {
  if (!lazy_) {
    LoadNow(files);
    return;
  }
  static constexpr std::string_view kLists[] = {"clips", "controllers"};
  struct Read {
    std::string file;
    // Shared by all pending entries of the file, so the text lives until the last of them has been
    // made or cleared.
    std::shared_ptr<const std::string> text;
    std::vector<std::vector<ScannedEntry>> lists;
  };
  std::vector<Read> reads;
  for (const std::string& file : files) {
    Read r{file, std::make_shared<const std::string>(ReadContentText(file)), {}};
    // One file the scan does not take sends the whole batch to LoadNow, including files already
    // scanned. Nothing has been added at this point, so no name is met twice.
    if (!ScanContentLists(*r.text, kLists, r.lists)) {
      // Whatever the scan does not take is parsed whole, which says exactly what is wrong.
      LoadNow(files);
      return;
    }
    reads.push_back(std::move(r));
  }
  // Names are checked across the batch before anything is added: all or nothing.
  std::map<std::string, Pending, std::less<>> clips, controllers;
  for (const Read& r : reads)
    for (std::size_t list = 0; list < 2; ++list)
      for (std::size_t i = 0; i < r.lists[list].size(); ++i) {
        const ScannedEntry& e = r.lists[list][i];
        const std::string at = "/" + std::string(kLists[list]) + "/" + std::to_string(i);
        const bool clip = list == 0;
        auto& added = clip ? clips : controllers;
        // A name moves from the pending map to the loaded one when its entry is made, so both have
        // to be asked.
        const bool known = clip ? (clips_.count(e.name) || pendingClips_.count(e.name))
                                : (controllers_.count(e.name) || pendingControllers_.count(e.name));
        if (known || added.count(e.name))
          throw ContentError(r.file, at + "/name",
                             std::string(clip ? "clip" : "controller") + " \"" + e.name + "\" is defined twice");
        added[e.name] = Pending{r.text, r.file, at, e.begin, e.end};
      }
  // merge would leave an entry behind if its name were already there; the checks above rule that
  // out.
  pendingClips_.merge(clips);
  pendingControllers_.merge(controllers);
}

// Parses a pending clip and moves it to the loaded map, or returns null if none of that name is
// pending. Even a const lookup can therefore change the maps.
const AnimationClip* AnimationLibrary::MakeClip(std::string_view name) const {
  auto it = pendingClips_.find(name);
  if (it == pendingClips_.end()) return nullptr;
  const Pending& p = it->second;
  const nlohmann::json body = ParseContentText(p.file, std::string_view(*p.text).substr(p.begin, p.end - p.begin));
  // Left pending if it is bad, so every ask fails the same way.
  std::unique_ptr<AnimationClip> clip = ParseClip(ContentNode(body, p.file, p.at));
  const AnimationClip* made = clip.get();
  // Copied because the erase destroys the entry that holds the key. The returned pointer stays
  // good, since only the unique_ptr moves into the map and not the clip itself.
  std::string key = it->first;
  pendingClips_.erase(it);
  clips_.emplace(std::move(key), std::move(clip));
  return made;
}

const AnimatorController* AnimationLibrary::MakeController(std::string_view name) const {
  auto it = pendingControllers_.find(name);
  if (it == pendingControllers_.end()) return nullptr;
  const Pending& p = it->second;
  const nlohmann::json body = ParseContentText(p.file, std::string_view(*p.text).substr(p.begin, p.end - p.begin));
  PendingController pc = ParseController(ContentNode(body, p.file, p.at), p.at);
  // Looking up the clips may in turn make pending ones. If one is unknown or bad, this throws and
  // the controller stays pending, while clips already made remain loaded.
  Link(pc, [this](std::string_view clip) { return FindClip(clip); });
  const AnimatorController* made = pc.controller.get();
  std::string key = it->first;
  pendingControllers_.erase(it);
  controllers_.emplace(std::move(key), std::move(pc.controller));
  return made;
}

// Lets a caller spread the parsing out: tries at most count pending entries and returns whether
// any are left worth trying. Clips made on the way for a controller are not counted, so one call
// can parse more than count entries.
bool AnimationLibrary::MakeAhead(int count) {
  auto makeFrom = [&](auto& pending, auto make) {
    for (auto it = pending.begin(); it != pending.end() && count > 0;) {
      // An entry that has failed is passed over here, so it cannot use up the count again and
      // again. A lookup by name still tries it and throws.
      if (it->second.bad) {
        ++it;
        continue;
      }
      // A copy, because making the entry erases the key this would otherwise refer to.
      const std::string name = it->first;
      ++it;  // the entry made goes from the map
      --count;
      try {
        make(name);
      } catch (const ContentError&) {
        // The iterator has already moved on, so the failed entry is looked up again by name to be
        // marked.
        auto again = pending.find(name);
        if (again != pending.end()) again->second.bad = true;
      }
    }
  };
  // Controllers go first, as each brings in the clips it plays; the second call then picks up the
  // clips no controller has asked for.
  makeFrom(pendingControllers_, [&](const std::string& n) { MakeController(n); });
  makeFrom(pendingClips_, [&](const std::string& n) { MakeClip(n); });
  for (auto* pending : {&pendingControllers_, &pendingClips_})
    for (auto& [name, p] : *pending)
      if (!p.bad) return true;
  return false;
}

void AnimationLibrary::LoadNow(const std::vector<std::string>& files) {
  // Everything is parsed and linked aside and only then added, so a bad file leaves the
  // library as it was.
  std::vector<std::unique_ptr<AnimationClip>> newClips;
  std::vector<PendingController> newControllers;
  // Starts with the loaded clips and gains those of this batch, so a controller may use a clip
  // from any of the files, including a later one.
  std::map<std::string, const AnimationClip*, std::less<>> clipIndex;
  for (auto& [name, clip] : clips_) clipIndex[name] = clip.get();
  std::map<std::string, bool, std::less<>> controllerNames;
  for (auto& [name, c] : controllers_) controllerNames[name] = true;

  for (const std::string& file : files) {
    nlohmann::json doc = LoadContentFile(file);
    ContentNode root(doc, file);
    CheckMembers(root, {"clips", "controllers"});
    if (root.Has("clips")) {
      ContentNode list = root["clips"];
      for (std::size_t i = 0; i < list.Size(); ++i) {
        auto clip = ParseClip(list.At(i));
        if (clipIndex.count(clip->name) || pendingClips_.count(clip->name))
          list.At(i)["name"].Fail("clip \"" + clip->name + "\" is defined twice");
        clipIndex[clip->name] = clip.get();
        newClips.push_back(std::move(clip));
      }
    }
    if (root.Has("controllers")) {
      ContentNode list = root["controllers"];
      for (std::size_t i = 0; i < list.Size(); ++i) {
        PendingController pc = ParseController(list.At(i), "/controllers/" + std::to_string(i));
        if (controllerNames.count(pc.controller->name) || pendingControllers_.count(pc.controller->name))
          list.At(i)["name"].Fail("controller \"" + pc.controller->name + "\" is defined twice");
        controllerNames[pc.controller->name] = true;
        newControllers.push_back(std::move(pc));
      }
    }
  }
  // Linking waits until every file has been read, because only then are all clip names of the
  // batch known.
  for (auto& pc : newControllers)
    Link(pc, [&](std::string_view clip) -> const AnimationClip* {
      auto it = clipIndex.find(clip);
      return it == clipIndex.end() ? MakeClip(clip) : it->second;  // or one read lazily before
    });

  // The controllers linked above already point at these clips. Moving the unique_ptr leaves each
  // clip at its address, so those pointers hold.
  for (auto& clip : newClips) {
    std::string name = clip->name;
    clips_.emplace(std::move(name), std::move(clip));
  }
  for (auto& pc : newControllers) {
    std::string name = pc.controller->name;
    controllers_.emplace(std::move(name), std::move(pc.controller));
  }
}

// Returns null for an unknown name, but throws for a pending entry with bad content. The first
// request for a name can be slow, as it may parse the controller and all its clips.
const AnimatorController* AnimationLibrary::FindController(std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? MakeController(name) : it->second.get();
}

const AnimationClip* AnimationLibrary::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? MakeClip(name) : it->second.get();
}

// Lists pending names too, without parsing them. No name is in both maps, so none appears twice;
// the sort is needed because two ordered runs are joined.
std::vector<std::string> AnimationLibrary::ControllerNames() const {
  std::vector<std::string> names;
  for (auto& [name, c] : controllers_) names.push_back(name);
  for (auto& [name, p] : pendingControllers_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> AnimationLibrary::ClipNames() const {
  std::vector<std::string> names;
  for (auto& [name, c] : clips_) names.push_back(name);
  for (auto& [name, p] : pendingClips_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

// Every clip and controller pointer handed out before is invalid after this, so nothing may still
// be playing from the library.
void AnimationLibrary::Clear() {
  controllers_.clear();
  clips_.clear();
  pendingControllers_.clear();
  pendingClips_.clear();
}
