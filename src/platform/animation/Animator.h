#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimationData.h"
#include "core/Bindings.h"
#include "core/Component.h"
#include "core/GameObject.h"

struct Color;
class Scene;

// Plays an AnimatorController (AnimationLibrary.h) on its object: fighters, popups, banners and
// bars all move through one of these.
//
// Each tick, after every Update, the animator checks its transitions, advances the clip by the
// tick's game time (or real time when `unscaledTime`, for UI that runs while the game is paused)
// times `speed` and the state's speed, fires the events the clip time passed, and writes its
// tracks to the child objects. A paused animator (no time passes) changes nothing, so a trigger
// set during a pause acts when time runs again.
//
// Names passed at run time that the controller lacks are logged once and ignored; names in
// content are checked when it loads. Switching the object off and on again restarts the
// controller from its default state with its parameters reset, so a popup shown again replays.
class Animator : public Component {
 public:
  explicit Animator(const AnimatorController& controller);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Enters a state at once: its clip restarts and the keys at time 0 apply now.
  void Play(std::string_view stateName);
  const std::string& CurrentState() const;
  bool IsInState(std::string_view stateName) const;
  // Clip time over clip length; a looping state adds one per completed loop.
  float normalizedTime() const;

  float speed = 1;            // multiplies every state's speed; 0 freezes the animator
  bool unscaledTime = false;  // advance on real time, ignoring the time scale

  const AnimatorController& controller() const { return *controller_; }

  // Binds the events' operations and the tracks' objects (once). Throws std::invalid_argument
  // naming the object and the clip when the object lacks an operation or a child.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAnimate() override;

 private:
  struct Target {
    GameObject* object = nullptr;
    ObjectHandle handle;
    Color* color = nullptr;  // for alpha
    float rest = 0;
    AnimProperty property = AnimProperty::Rotation;
  };

  void Bind();
  void Enter(int state);
  void Advance(double dt);
  bool FireEvents(double from, double to, bool includeFrom, std::uint32_t epoch);
  bool TryTransitions(bool atEnd);
  bool Holds(const AnimatorTransition& t) const;
  void ApplyTracks(float t);
  void Write(Target& target, float value);
  float Read(const Target& target, AnimProperty property) const;
  // Lets go of the targets destroyed since the last look (the scene counts its destroys).
  void ForgetDestroyed();
  int Parameter(std::string_view name, bool trigger, const char* use) const;
  void Report(std::uint8_t kind, std::string_view name, const char* what) const;

  const AnimatorController* controller_;
  std::vector<int> values_;  // per parameter; triggers hold 0 or 1
  std::vector<BoundCall> calls_;
  std::vector<Target> targets_;  // per binding; a destroyed one's object is null
  Scene* scene_ = nullptr;
  std::uint64_t seenDestroys_ = 0;
  std::vector<std::uint32_t> keys_;  // per track of the playing clip: where its last sample was
  // Per track of the playing clip: the value it writes (a transform field, a tint's alpha) or
  // the object it switches; neither once the object is destroyed.
  struct Step {
    const AnimationTrack* track = nullptr;
    float* field = nullptr;
    GameObject* object = nullptr;
  };
  void BuildSteps(int clipUse);
  std::vector<Step> steps_;
  int stepsFor_ = -1;  // the clip use steps_ was built for; -1: build again
  // A clip that only holds switches was posed whole with the scene's switch count at this:
  // while the count stands, every switch is still as it left them.
  int heldFor_ = -1;
  std::uint64_t heldAt_ = 0;
  std::uint32_t stepsBuilt_ = 0;
  int state_ = 0;
  double time_ = 0;
  int loops_ = 0;
  bool freshStart_ = true;   // events at the clip's first instant are still due
  std::uint32_t epoch_ = 0;  // counts state entries, so a step notices an event changed state
  bool paramsChanged_ = false;
  // The last look at the transitions found none to take, and no parameter or state changed
  // since: the next look would find none either.
  bool transitionsSettled_ = false;
  bool bound_ = false;
  bool bindFailed_ = false;
  bool restartOnEnable_ = false;
};

// Registers the "Animator" template component: {"type": "Animator", "controller": "NAME",
// "unscaled": false, "speed": 1}, drawing on AnimationLibrary::Shared().
void RegisterAnimatorComponent();
