#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimationData.h"

// Animation content: every assets/animation/*.json file. A file holds clips, controllers or
// both; names are unique across the whole folder, and any controller may use any file's clips.
//
// {
//   "clips": [
//     {
//       "name": "Slash",
//       "length": 0.5,                                  seconds, above 0
//       "events": [                                     calls on the animator's own object
//         {"time": 0.1, "call": "Play_Slash_Sound"},
//         {"time": 0.4, "call": "End_Attack", "int": 1} "int": the argument, when it takes one
//       ],
//       "tracks": [
//         {"path": "Hit_Area", "property": "active", "keys": [[0, true], [0.3, false]]},
//         {"path": "Torso/Arm_L", "property": "rotation", "keys": [[0, 0], [0.25, 90], [0.5, 0]]},
//         {"path": "", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}
//       ]
//     }
//   ],
//   "controllers": [
//     {
//       "name": "Fighter",
//       "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Combo", "type": "int", "value": 0}],
//       "states": [
//         {"name": "Idle", "clip": "Idle", "loop": true},
//         {"name": "Slash", "clip": "Slash", "speed": 1.25, "next": "Idle"}
//       ],
//       "default": "Idle",
//       "transitions": [
//         {"from": "Idle", "to": "Slash", "trigger": "Attack"},
//         {"from": "any", "to": "Hurt", "trigger": "Hit", "toSelf": true},
//         {"from": "Slash", "to": "Slash_2", "when": [{"param": "Combo", "greater": 0}], "atEnd": true}
//       ]
//     }
//   ]
// }
//
// Clips. Times are seconds from the clip's start, never negative, never past "length".
// - An event calls the named operation (bound with Bindings::Bind) on the animator's object.
//   Events fire once each time the clip's time passes them; their order in the file does not
//   matter.
// - A track keys one property of the object at "path" below the animator's object ("" is the
//   object itself). Keys are [time, value] in time order; two keys at one time make a jump.
//   "active" (true/false) switches the object on and off and holds each key until the next;
//   "rotation" (degrees), "x", "y" (local position), "scaleX", "scaleY" interpolate linearly;
//   "alpha" (0..1) sets the tint alpha of the object's SpriteRenderer, Image or Text, in that
//   order of preference. Before its first key and after its last a track holds that key's value.
//   The object's own "active" is not keyed: an animator cannot switch itself off; use an event.
//   Whatever a controller's clips animate goes back to its rest value (as it was when the
//   animator bound) in a state whose clip leaves it alone, so an interrupted attack never leaves
//   its hit area switched on.
//
// Controllers.
// - "parameters": triggers (set by game code, stay set until a transition consumes them) and
//   ints ("value": the starting value, default 0).
// - "states": "clip" to play, "speed" (default 1, not negative), "loop" (default false) and,
//   when not looping, "next": the state entered at the clip's end (default: the default state).
// - "default": the state the animator starts in (default: the first state). "any" is reserved.
// - "transitions": "from" a state or "any"; "to" a state; taken when the "trigger" is set, every
//   "when" condition holds ({"param": INT_PARAMETER, one of "equals"/"greater"/"less": N}) and,
//   with "atEnd": true, only as the playing clip reaches its end. A transition needs at least
//   one of the three. Any-state transitions are checked first, then the state's own, each in file
//   order; the first that holds wins and consumes its trigger. An any-state transition does not
//   restart the state it leads to unless it says "toSelf": true.
//
// Every check is made when the files load, and each failure is a ContentError naming the file,
// the JSON path and the reason. A load that fails adds nothing.
//
// The shared library reads lazily: a load reads the files through (bad JSON and names defined
// twice still stop it) and each clip and controller is parsed and checked when first asked for,
// so a start pays only for what its scenes play. A bad one then fails there, with the same
// ContentError, every time it is asked for; the content test asks for every one.
class AnimationLibrary {
 public:
  AnimationLibrary() = default;
  // The library that templates ({"type": "Animator", "controller": "NAME"}) draw from.
  static AnimationLibrary& Shared();

  // Reads every *.json file of a folder (not its subfolders), all or nothing. Operations named
  // by events must be bound before this runs.
  void LoadFolder(const std::string& dir);
  void LoadFiles(const std::vector<std::string>& files);

  const AnimatorController* FindController(std::string_view name) const;
  const AnimationClip* FindClip(std::string_view name) const;
  std::vector<std::string> ControllerNames() const;
  std::vector<std::string> ClipNames() const;
  // Parses up to `count` controllers (with their clips) or clips not asked for yet, so that idle
  // time (a scene loading behind its overlay) takes the work off the first frame that plays them.
  // A bad one is left for where it is asked for, which fails with its error. Returns whether any
  // is left.
  bool MakeAhead(int count);

  // Forgets everything. Animators hold pointers into the library: only for tests and shutdown,
  // with no animator alive.
  void Clear();

 private:
  // A clip or controller read but not parsed yet: where its text is.
  struct Pending {
    std::shared_ptr<const std::string> text;
    std::string file, at;
    std::size_t begin = 0, end = 0;
    bool bad = false;  // failed when made ahead: left for its first real use
  };
  explicit AnimationLibrary(bool lazy) : lazy_(lazy) {}
  void LoadNow(const std::vector<std::string>& files);
  const AnimationClip* MakeClip(std::string_view name) const;
  const AnimatorController* MakeController(std::string_view name) const;

  mutable std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips_;
  mutable std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
  mutable std::map<std::string, Pending, std::less<>> pendingClips_, pendingControllers_;
  bool lazy_ = false;
};
