#pragma once
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/GameObject.h"
#include "ui/InputMap.h"
#include "ui/PointerRouter.h"

class Button;
class Image;

// Keyboard and gamepad play of a menu. A glow (the Image on this object's first child, which
// the UI drawer draws just before the focused button's backing) stands out around the focused
// button; the arrows or the D-pad move it to the nearest live button in that direction (within
// 45 degrees of it; with none there the focus stays),
// Enter or A presses it, Escape or B presses the scene's back button while it is shown and live.
// Live means shown, enabled and not covered by something drawn over it (a lock overlay, the
// input blocker): exactly the buttons a finger could press. The first arrow press focuses the
// first live button in drawing order; when the focused button is hidden (it opened another
// panel), the focus moves to the first live button of what shows then.
//
// The commands come from the input map's menu queue (one per key or button press), so the
// window and the scenario runner drive the same path.
class MenuFocus : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::MenuFocus;
  using KindClass = MenuFocus;
  std::string backButton;  // object name of the scene's back button (or several, comma-separated)
  float padding = 8;       // how far the glow stands out around the button

  void Awake() override;
  // A focus that comes up mid-scene (a pause screen) starts afresh: nothing focused, and the
  // presses queued before it showed are dropped, since they were meant for what was on screen
  // then (the Escape that paused a battle must not resume it at once).
  void OnEnable() override;
  void OnDisable() override { glowBefore_ = nullptr; }  // no glow left behind while switched off
  void Update() override;

  GameObject* focused() const;
  // The glow to draw (null while nothing is focused) and the object it is drawn just before.
  const Image* Glow() const { return glowBefore_ ? ring_ : nullptr; }
  const GameObject* GlowBefore() const { return glowBefore_; }
  // The focus of a scene, or null if it has none.
  static const MenuFocus* Of(const Scene& scene);

 private:
  void Handle(MenuCommand c);
  void Move(MenuCommand c);
  bool IsLive(GameObject& o, Button& b);
  void Place();

  Image* ring_ = nullptr;
  GameObject* glowBefore_ = nullptr;
  ObjectHandle focus_;
  GameObject* focusObject_ = nullptr;
  bool refocus_ = false;
  std::vector<GameObject*> order_;
  UiOrder ui_;
  PointerRouter router_;
};
