#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Bindings.h"
#include "ui/Widget.h"

// A button. A tap is press then release over the button, and the release clicks. Held buttons
// (block, charge) listen to press and release as well. `interactable` is the enabled flag.
class Button : public Widget {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Button;
  using KindClass = Button;
  bool interactable = true;
  std::string action;  // a GameAction name a key or pad button also triggers ("Attack"), or empty
  std::string label;   // shown by the renderer when no child text carries it

  // Targets: operations bound by name (content and scene wiring) and plain callbacks (engine).
  std::vector<BoundCall> onClick, onPress, onRelease;
  std::vector<std::function<void()>> clickListeners;

  bool CanPress() const;  // active in the scene and interactable
  bool pressed() const { return pressed_; }
  void Press();
  // Ends a press; clicks if `click` (the finger was still over the button).
  void Release(bool click);
  // A whole tap: press, release, click.
  void Tap() {
    Press();
    Release(true);
  }

  void OnDisable() override { pressed_ = false; }
  // Binds the calls that content named (by target object name and operation) now that the
  // scene's objects exist. An unknown target or operation throws, naming both.
  void Awake() override;

  struct NamedCall {
    int list;            // 0 onClick, 1 onPress, 2 onRelease
    std::string target;  // object name; empty means this button's own object
    std::string op;
    int arg = 0;
  };
  std::vector<NamedCall> namedCalls;

 private:
  bool pressed_ = false;
};
