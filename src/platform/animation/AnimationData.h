#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The loaded, checked form of animation content (see AnimationLibrary.h for the file format).
// Everything a running Animator needs is resolved to indices here, so a tick compares no names.

enum class AnimProperty : std::uint8_t { Active, Rotation, X, Y, ScaleX, ScaleY, Alpha };

struct AnimationEvent {
  float time = 0;
  std::string call;  // operation name, bound on the animator's object
  int arg = 0;
};

// Keys of one property of one object. "active" keys hold 0 or 1 and switch stepwise; the pose
// properties interpolate linearly and hold their end values outside the keyed range.
struct AnimationTrack {
  std::string path;  // child path from the animator's object ("Torso/Arm_L"); empty: the object
  AnimProperty property = AnimProperty::Rotation;
  std::vector<float> times;  // never decreasing; an equal pair makes a jump
  std::vector<float> values;
  bool constant = false;  // every key holds the same value: any time samples to it

  float Sample(float t) const {
    std::uint32_t key = 0;
    return Sample(t, key);
  }
  // The same value, found from `key`: the key a previous sample of this track settled on. A
  // playing clip's time only moves forward between restarts, so the search is a step or two.
  float Sample(float t, std::uint32_t& key) const {
    if (constant) return values.front();
    const std::size_t n = times.size();
    std::size_t i = key;
    // The hint is only good while its key is not after t (a restart or a looped clip goes back).
    if (i >= n || times[i] > t) i = 0;
    if (times[i] > t) {
      key = 0;
      return values.front();
    }
    // The last key at or before t; the value is held from it.
    while (i + 1 < n && times[i + 1] <= t) ++i;
    key = static_cast<std::uint32_t>(i);
    if (property == AnimProperty::Active || i + 1 == n) return values[i];
    const float t0 = times[i], t1 = times[i + 1];
    const float f = (t - t0) / (t1 - t0);  // t1 > t0: an equal pair never brackets t
    return values[i] + (values[i + 1] - values[i]) * f;
  }
};

struct AnimationClip {
  std::string name;
  std::string file;  // where it was defined, for messages
  float length = 0;
  std::vector<AnimationEvent> events;  // sorted by time, file order among equal times
  std::vector<AnimationTrack> tracks;
};

struct AnimatorParameter {
  std::string name;
  bool trigger = false;
  int initial = 0;
};

struct AnimatorCondition {
  enum Op : std::uint8_t { Equals, Greater, Less };
  int parameter = 0;
  Op op = Equals;
  int value = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index, or -1 for any state
  int to = 0;
  int trigger = -1;  // parameter index, or -1
  std::vector<AnimatorCondition> when;
  bool atEnd = false;   // only when the playing clip reaches its end (each wrap when looping)
  bool toSelf = false;  // an any-state transition may restart the state it is already in
};

// One property of one object that some clip of the controller animates. Every clip writes the
// same binding table, so a clip that leaves a binding alone puts it back to its rest value.
struct AnimatorBinding {
  std::string path;
  AnimProperty property = AnimProperty::Rotation;
};

// A clip as one controller uses it: which binding each track writes, which bindings it animates,
// where its events' bound calls start in the animator's call table.
struct AnimatorClipUse {
  const AnimationClip* clip = nullptr;
  std::vector<int> trackBinding;
  std::vector<std::uint8_t> animates;  // per binding
  int eventBase = 0;
  // Every track switches an object and holds one value: once posed, a pose changes nothing
  // until something switches an object again.
  bool holdsSwitches = false;
};

struct AnimatorState {
  std::string name;
  int clipUse = 0;
  float speed = 1;
  bool loop = false;
  int next = 0;                  // entered at the clip's end when not looping
  std::vector<int> transitions;  // indices into the controller's transitions, file order
};

struct AnimatorController {
  std::string name;
  std::string file;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyStateTransitions;
  int defaultState = 0;
  std::vector<AnimatorBinding> bindings;
  std::vector<AnimatorClipUse> clipUses;
  int eventCount = 0;

  int FindState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].name == n) return static_cast<int>(i);
    return -1;
  }
  int FindParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
  }

  // Names that game code asked for at run time but this controller lacks; each is logged once
  // so a typo shows up without flooding the log every frame.
  mutable std::vector<std::pair<std::uint8_t, std::string>> reported;
};
