/*
 * Plays a controller's clips on one object. Bind turns the controller's bindings into live targets
 * with rest values and its events into ready calls, then enters the starting state. On each tick
 * OnAnimate tries the ordinary transitions, and Advance fires the events the step passes, poses
 * the tracks and handles the clip's end. Game code steers it by setting parameters or calling
 * Play. Hooks and events can re-enter the animator at many points, so epoch_, stepsBuilt_ and the
 * scene's destroy count tell a running step that its state or pointers have changed.
 */
#include "animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "animation/AnimationLibrary.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "render/SpriteRenderer.h"
#include "services/Log.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

// Clip times add up tick by tick; without a little slack a clip tuned to a whole number of ticks
// would end one tick late whenever the sum lands a hair short of its length.
constexpr double kEndSlack = 1e-6;
// A step never runs more loops than this (a tiny clip under a huge step); the rest is dropped.
constexpr int kMaxWrapsPerStep = 64;

// Part of the key that Report uses to drop repeats, so one name misused both as a trigger and as
// an int is logged once for each.
enum ReportKind : std::uint8_t { kTrigger, kInt, kState, kSpeed };

const char* PropertyName(AnimProperty p) {
  switch (p) {
    case AnimProperty::Active:
      return "active";
    case AnimProperty::Rotation:
      return "rotation";
    case AnimProperty::X:
      return "x";
    case AnimProperty::Y:
      return "y";
    case AnimProperty::ScaleX:
      return "scaleX";
    case AnimProperty::ScaleY:
      return "scaleY";
    case AnimProperty::Alpha:
      return "alpha";
  }
  return "?";
}

std::string SecondsText(float t) {
  std::ostringstream s;
  s << t << " s";
  return s.str();
}

// The pointer leads into the component itself, so it may be used only while that component exists;
// Write and BuildSteps check the target's object before touching it.
Color* TintOf(GameObject& o) {
  if (auto* s = o.GetComponent<SpriteRenderer>()) return &s->color;
  if (auto* i = o.GetComponent<Image>()) return &i->color;
  if (auto* t = o.GetComponent<Text>()) return &t->color;
  return nullptr;
}

}  // namespace

// The controller is kept by pointer and must outlive the animator. Parameters get their starting
// values here, so they can be set before Bind has run.
Animator::Animator(const AnimatorController& controller) : controller_(&controller) {
  phases_ = kAnimate;
  values_.reserve(controller.parameters.size());
  for (auto& p : controller.parameters) values_.push_back(p.initial);
  state_ = controller.defaultState;
  // Binding waits for the object's first activation, which for a pooled fighter is mid-battle:
  // its storage is taken now, while the scene is being built.
  targets_.reserve(controller.bindings.size());
  calls_.reserve(static_cast<std::size_t>(controller.eventCount));
  std::size_t mostTracks = 0;
  for (auto& use : controller.clipUses) mostTracks = std::max(mostTracks, use.clip->tracks.size());
  keys_.reserve(mostTracks);
  steps_.reserve(mostTracks);
}

void Animator::Awake() { Bind(); }

// Runs from Awake, or from the first OnAnimate if that comes sooner. A throw part way leaves
// bound_ false and bindFailed_ true, so later calls return at once and OnAnimate does nothing.
void Animator::Bind() {
  if (bound_ || bindFailed_) return;
  const AnimatorController& c = *controller_;
  GameObject& self = *gameObject;
  auto where = [&](const AnimationClip& clip) {
    return "animator on \"" + self.name + "\" (controller \"" + c.name + "\"), clip \"" + clip.name + "\": ";
  };
  // Marked first: a failed bind is reported once, not again every tick.
  bindFailed_ = true;
  scene_ = &self.scene();

  // Targets keep the order of the controller's bindings, because animates[b] and trackBinding
  // index both lists.
  targets_.assign(c.bindings.size(), Target{});
  for (std::size_t b = 0; b < c.bindings.size(); ++b) {
    const AnimatorBinding& binding = c.bindings[b];
    const AnimationClip* clip = nullptr;
    // The first clip that animates this binding is looked up just to be named in an error.
    // where(*clip) relies on each binding being used by at least one clip.
    for (auto& use : c.clipUses)
      if (use.animates[b]) {
        clip = use.clip;
        break;
      }
    GameObject* o = binding.path.empty() ? &self : self.FindChild(binding.path);
    if (!o)
      throw std::invalid_argument(where(*clip) + "keys \"" + PropertyName(binding.property) + "\" of \"" +
                                  binding.path + "\", but \"" + self.name + "\" has no such child");
    Target& t = targets_[b];
    t.object = o;
    t.handle = o->handle();
    t.property = binding.property;
    if (binding.property == AnimProperty::Alpha) {
      t.color = TintOf(*o);
      if (!t.color)
        throw std::invalid_argument(where(*clip) + "\"" + o->name + "\" has no SpriteRenderer, Image or Text to fade");
    }
    // Taken before this animator has written anything, so it is the object's own value. For alpha
    // it reads through t.color, which must be set by now.
    t.rest = Read(t, binding.property);
  }
  ForgetDestroyed();  // a child already on its way out is not posed

  // The constructor reserved room for the longest track list, so this gives each track of any clip
  // its own slot without allocating again.
  keys_.assign(keys_.capacity(), 0);

  // Calls are stored clip use after clip use, events in clip order. FireEvents finds them as
  // eventBase + i, so this order must not change.
  calls_.clear();
  for (auto& use : c.clipUses)
    for (auto& ev : use.clip->events) {
      try {
        calls_.push_back(BoundCall::Resolve(self, ev.call, BindingArg{ev.arg}));
      } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(where(*use.clip) + "event \"" + ev.call + "\" at " + SecondsText(ev.time) + ": " +
                                    e.what());
      }
    }

  // Reached only when nothing threw. bound_ has to be set before Enter, which otherwise just
  // records the state. A Play made before binding has already changed state_ and is honoured here.
  bindFailed_ = false;
  bound_ = true;
  Enter(state_);
}

// Does nothing on the first activation, since OnDisable sets the flag only once bound. Later
// activations start over from the default state with the starting values, so a trigger set while
// the object was disabled is lost.
void Animator::OnEnable() {
  if (!restartOnEnable_) return;
  restartOnEnable_ = false;
  for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = controller_->parameters[i].initial;
  transitionsSettled_ = false;
  Enter(controller_->defaultState);
}

void Animator::OnDisable() { restartOnEnable_ = bound_; }

// A target is dropped when its handle no longer resolves to the same object; the old pointer is
// compared, not followed. Setting stepsFor_ to -1 makes ApplyTracks rebuild its steps, which may
// still point into the destroyed object.
void Animator::ForgetDestroyed() {
  seenDestroys_ = scene_->destroyCount();
  for (Target& t : targets_)
    if (t.object && scene_->Resolve(t.handle) != t.object) t.object = nullptr;
  stepsFor_ = -1;
}

// Turns each track of the clip into a direct pointer to the float it drives, or to the object for
// "active", so that posing needs no lookup per tick. A track whose target is gone keeps both
// pointers null and is skipped.
void Animator::BuildSteps(int clipUse) {
  if (scene_->destroyCount() != seenDestroys_) ForgetDestroyed();
  const AnimatorClipUse& use = controller_->clipUses[static_cast<std::size_t>(clipUse)];
  const auto& tracks = use.clip->tracks;
  steps_.resize(tracks.size());
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    Target& t = targets_[static_cast<std::size_t>(use.trackBinding[k])];
    Step& s = steps_[k];
    s = Step{&tracks[k], nullptr, nullptr};
    if (!t.object) continue;
    Transform& tr = t.object->transform;
    switch (t.property) {
      case AnimProperty::Active:
        s.object = t.object;
        break;
      case AnimProperty::Rotation:
        s.field = &tr.localRotation;
        break;
      case AnimProperty::X:
        s.field = &tr.localPosition.x;
        break;
      case AnimProperty::Y:
        s.field = &tr.localPosition.y;
        break;
      case AnimProperty::ScaleX:
        s.field = &tr.localScale.x;
        break;
      case AnimProperty::ScaleY:
        s.field = &tr.localScale.y;
        break;
      case AnimProperty::Alpha:
        s.field = &t.color->a;
        break;
    }
  }
  stepsFor_ = clipUse;
  // ApplyTracks compares this count to notice that a hook rebuilt steps_ while it was walking
  // them.
  ++stepsBuilt_;
}

float Animator::Read(const Target& t, AnimProperty p) const {
  const GameObject& o = *t.object;
  switch (p) {
    case AnimProperty::Active:
      return o.activeSelf() ? 1.0f : 0.0f;
    case AnimProperty::Rotation:
      return o.transform.localRotation;
    case AnimProperty::X:
      return o.transform.localPosition.x;
    case AnimProperty::Y:
      return o.transform.localPosition.y;
    case AnimProperty::ScaleX:
      return o.transform.localScale.x;
    case AnimProperty::ScaleY:
      return o.transform.localScale.y;
    case AnimProperty::Alpha:
      return t.color->a;
  }
  return 0;
}

void Animator::Write(Target& t, float v) {
  // Checked before every write: a write's OnEnable or OnDisable may destroy the next target.
  if (scene_->destroyCount() != seenDestroys_) ForgetDestroyed();
  GameObject* o = t.object;
  if (!o) return;  // the child was destroyed; nothing left to pose
  switch (t.property) {
    case AnimProperty::Active:
      o->SetActive(v >= 0.5f);
      break;
    case AnimProperty::Rotation:
      o->transform.localRotation = v;
      break;
    case AnimProperty::X:
      o->transform.localPosition.x = v;
      break;
    case AnimProperty::Y:
      o->transform.localPosition.y = v;
      break;
    case AnimProperty::ScaleX:
      o->transform.localScale.x = v;
      break;
    case AnimProperty::ScaleY:
      o->transform.localScale.y = v;
      break;
    case AnimProperty::Alpha:
      t.color->a = v;
      break;
  }
}

// Starts the state from time 0 even when it is already the current one. What the new clip leaves
// alone goes back to rest, then the clip's pose at 0 is applied. Events at time 0 are not fired
// here; freshStart_ leaves them to the next Advance.
void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  loops_ = 0;
  freshStart_ = true;
  // Tells a FireEvents further up the stack that its clip is no longer the one playing.
  ++epoch_;
  transitionsSettled_ = false;
  heldFor_ = -1;
  if (!bound_) return;  // Bind enters it for real
  const AnimatorClipUse& use =
      controller_->clipUses[static_cast<std::size_t>(controller_->states[static_cast<std::size_t>(state)].clipUse)];
  for (std::size_t b = 0; b < targets_.size(); ++b)
    if (!use.animates[b]) Write(targets_[b], targets_[b].rest);
  // Slots go by track position, so what the last clip left in them belongs to other tracks.
  std::fill(keys_.begin(), keys_.end(), 0u);
  ApplyTracks(0);
}

void Animator::ApplyTracks(float t) {
  const int clipUse = controller_->states[static_cast<std::size_t>(state_)].clipUse;
  // A clip use marked holdsSwitches is posed once and then skipped until something in the scene is
  // switched or a state is entered. The time is not looked at here, so the mark suits only clips
  // whose pose does not change with time.
  if (heldFor_ == clipUse && heldAt_ == scene_->switchCount()) return;
  heldFor_ = -1;
  if (clipUse != stepsFor_ || scene_->destroyCount() != seenDestroys_) BuildSteps(clipUse);
  const std::uint32_t built = stepsBuilt_;
  const std::size_t n = steps_.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Step& s = steps_[k];
    if (s.field) {
      *s.field = s.track->Sample(t, keys_[k]);
      continue;
    }
    if (!s.object) continue;  // destroyed; nothing left to pose
    s.object->SetActive(s.track->Sample(t, keys_[k]) >= 0.5f);
    if (stepsBuilt_ == built && scene_->destroyCount() == seenDestroys_) continue;
    // Switching that object ran hooks that destroyed something or moved this animator on: the
    // rest of this clip's tracks are written the careful way, each target looked at first.
    const AnimatorClipUse& use = controller_->clipUses[static_cast<std::size_t>(clipUse)];
    // Tracks and targets come from the controller here, because steps_ may by now describe another
    // clip.
    for (++k; k < n; ++k)
      Write(targets_[static_cast<std::size_t>(use.trackBinding[k])], use.clip->tracks[k].Sample(t, keys_[k]));
    return;
  }
  if (controller_->clipUses[static_cast<std::size_t>(clipUse)].holdsSwitches) {
    heldFor_ = clipUse;
    heldAt_ = scene_->switchCount();
  }
}

// A trigger index below 0 means the transition has none. With no conditions either, the answer is
// true, and atEnd alone decides when it is taken.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.trigger >= 0 && values_[static_cast<std::size_t>(t.trigger)] == 0) return false;
  for (const AnimatorCondition& c : t.when) {
    const int v = values_[static_cast<std::size_t>(c.parameter)];
    const bool ok = c.op == AnimatorCondition::Equals    ? v == c.value
                    : c.op == AnimatorCondition::Greater ? v > c.value
                                                         : v < c.value;
    if (!ok) return false;
  }
  return true;
}

// Looks only at transitions whose atEnd equals the argument, so the check at a clip's end does not
// take ordinary ones. At most one is taken per call.
bool Animator::TryTransitions(bool atEnd) {
  const AnimatorController& c = *controller_;
  auto take = [&](const AnimatorTransition& t) {
    // Cleared before Enter, so a trigger set again by a hook that Enter runs is kept.
    if (t.trigger >= 0) values_[static_cast<std::size_t>(t.trigger)] = 0;
    Enter(t.to);
  };
  for (int i : c.anyStateTransitions) {
    const AnimatorTransition& t = c.transitions[static_cast<std::size_t>(i)];
    // An any-state transition skipped because its target is already playing does not consume its
    // trigger. The trigger stays set and can fire once another state is entered.
    if (t.atEnd != atEnd || (t.to == state_ && !t.toSelf) || !Holds(t)) continue;
    take(t);
    return true;
  }
  for (int i : c.states[static_cast<std::size_t>(state_)].transitions) {
    const AnimatorTransition& t = c.transitions[static_cast<std::size_t>(i)];
    if (t.atEnd != atEnd || !Holds(t)) continue;
    take(t);
    return true;
  }
  return false;
}

// Fires the events in [from, to] (or (from, to]) of the current clip. Returns false when an
// event moved the animator to another state (or switched it off): the rest of the old clip's
// step no longer applies.
bool Animator::FireEvents(double from, double to, bool includeFrom, std::uint32_t epoch) {
  const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
  const AnimatorClipUse& use = controller_->clipUses[static_cast<std::size_t>(st.clipUse)];
  const auto& events = use.clip->events;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const double t = events[i].time;
    if (t < from || (t == from && !includeFrom)) continue;
    if (t > to) break;
    calls_[static_cast<std::size_t>(use.eventBase) + i]();
    // Checked straight after each call, because the event may have called Play or disabled this
    // object. The caller must then leave time_ and the pose alone, as they belong to the new
    // state.
    if (epoch_ != epoch || !IsActiveAndEnabled()) return false;
    if (paramsChanged_) {
      // The event set a parameter: let the controller answer it now, as it would next tick.
      paramsChanged_ = false;
      if (TryTransitions(false)) return false;
    }
  }
  return true;
}

void Animator::Advance(double dt) {
  const std::uint32_t epoch = epoch_;
  const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
  const double length = controller_->clipUses[static_cast<std::size_t>(st.clipUse)].clip->length;
  double from = time_;
  double to = from + dt;
  bool includeFrom = freshStart_;
  // Cleared before any event fires, so that an Enter made by an event can set it for the new
  // state.
  freshStart_ = false;
  // Earlier changes were handled before this step; from here on the flag means that one of this
  // step's own events set a parameter.
  paramsChanged_ = false;

  if (!st.loop) {
    const bool ended = to >= length - kEndSlack;
    // Clamping makes events and keys at the exact end count, and drops the time left over. With
    // length 0.5, a step from 0.48 to 0.53 stops at 0.5, and the next state starts at 0, not 0.03.
    if (ended) to = length;
    if (!FireEvents(from, to, includeFrom, epoch)) return;
    time_ = to;
    ApplyTracks(static_cast<float>(to));
    // The end pose is applied first, then an atEnd transition is preferred over the state's
    // "next".
    if (ended && !TryTransitions(true)) Enter(st.next);
    return;
  }

  int wraps = 0;
  // Each pass plays to the clip's end, then carries the rest over. With length 0.5, a step of 0.7
  // from 0.4 gives 1.1: it fires (0.4, 0.5], then [0, 0.5], and after the loop [0, 0.1], with
  // loops_ up by 2. The pose is written once, at 0.1.
  while (to >= length - kEndSlack) {
    if (!FireEvents(from, length, includeFrom, epoch)) return;
    ++loops_;
    if (TryTransitions(true)) return;
    // The slack can wrap a time just short of the length, which would leave a tiny negative
    // remainder.
    to = std::max(0.0, to - length);
    from = 0;
    includeFrom = true;
    // Folds away the whole loops still left; they fire no events and are not added to loops_.
    if (++wraps >= kMaxWrapsPerStep) to = std::fmod(to, length);
  }
  if (!FireEvents(from, to, includeFrom, epoch)) return;
  time_ = to;
  ApplyTracks(static_cast<float>(to));
}

void Animator::OnAnimate() {
  if (!bound_) {
    Bind();
    if (!bound_) return;
  }
  float mult = speed;
  // Written as a negated test so that NaN is caught along with negative speeds.
  if (!(mult >= 0)) {
    Report(kSpeed, "", "speed is negative; standing still");
    mult = 0;
  }
  const double step = static_cast<double>(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * mult;
  // With no time passing, transitions are not checked either; triggers stay set until time moves
  // again.
  if (step <= 0) return;
  // Once a check finds nothing to take, it is skipped until a parameter changes or a state is
  // entered. The state's speed is read afterwards, so a transition taken here already plays at the
  // new state's speed.
  if (!transitionsSettled_) transitionsSettled_ = !TryTransitions(false);
  Advance(step * controller_->states[static_cast<std::size_t>(state_)].speed);
}

// The list of past reports sits on the controller, so a mistake is logged once for all animators
// sharing it, naming the object that hit it first. An empty name leaves off the quoted name and
// "ignored".
void Animator::Report(std::uint8_t kind, std::string_view name, const char* what) const {
  for (auto& [k, n] : controller_->reported)
    if (k == kind && n == name) return;
  controller_->reported.emplace_back(kind, std::string(name));
  std::string line = "animator on \"" + gameObject->name + "\" (controller \"" + controller_->name + "\"): " + what;
  if (!name.empty()) line += " \"" + std::string(name) + "\"; ignored";
  Log::Line(line);
}

// A parameter of the other type counts as missing: SetTrigger on an int logs a line and changes
// nothing.
int Animator::Parameter(std::string_view name, bool trigger, const char* use) const {
  const int i = controller_->FindParameter(name);
  if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].trigger != trigger) {
    Report(trigger ? kTrigger : kInt, name, use);
    return -1;
  }
  return i;
}

// Sets two flags for two readers: paramsChanged_ lets FireEvents answer at once when an event made
// the call, and transitionsSettled_ makes the next OnAnimate check again.
void Animator::SetTrigger(std::string_view name) {
  const int i = Parameter(name, true, "no trigger named");
  if (i < 0) return;
  values_[static_cast<std::size_t>(i)] = 1;
  paramsChanged_ = true;
  transitionsSettled_ = false;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Parameter(name, true, "no trigger named");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = 0;
  transitionsSettled_ = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Parameter(name, true, "no trigger named");
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

// Unlike a trigger, the value is not consumed by a transition, so a condition on it goes on
// holding until the value changes.
void Animator::SetInteger(std::string_view name, int value) {
  const int i = Parameter(name, false, "no int parameter named");
  if (i < 0) return;
  values_[static_cast<std::size_t>(i)] = value;
  paramsChanged_ = true;
  transitionsSettled_ = false;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, false, "no int parameter named");
  return i < 0 ? 0 : values_[static_cast<std::size_t>(i)];
}

// Enters the state at once without looking at transitions, and restarts it if it is already
// playing. Triggers that are set stay set.
void Animator::Play(std::string_view stateName) {
  const int s = controller_->FindState(stateName);
  if (s < 0) {
    Report(kState, stateName, "no state named");
    return;
  }
  Enter(s);
}

const std::string& Animator::CurrentState() const { return controller_->states[static_cast<std::size_t>(state_)].name; }

bool Animator::IsInState(std::string_view stateName) const {
  const int s = controller_->FindState(stateName);
  if (s < 0) Report(kState, stateName, "no state named");
  return s == state_;
}

// Whole loops plus the part of the current one: 2 loops and 0.1 s into a 0.5 s clip give 2.2.
// Entering a state starts it from 0 again.
float Animator::normalizedTime() const {
  const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
  const double length = controller_->clipUses[static_cast<std::size_t>(st.clipUse)].clip->length;
  return static_cast<float>(loops_ + time_ / length);
}

namespace {

void BuildAnimator(GameObject& o, const ContentNode& n) {
  const std::string name = n.String("controller");
  const AnimatorController* c = AnimationLibrary::Shared().FindController(name);
  // Fail must not return, because c is used right after.
  if (!c) n["controller"].Fail("unknown animator controller \"" + name + "\"");
  auto* a = o.AddComponent<Animator>(*c);
  a->unscaledTime = n.Bool("unscaled", false);
  a->speed = n.Float("speed", 1.0f);
  if (a->speed < 0) n["speed"].Fail("speed must not be negative");
}

}  // namespace

// Has to run before any content with an "Animator" component is built.
void RegisterAnimatorComponent() { ComponentFactory::Register("Animator", BuildAnimator); }
