#pragma once
#include <cstdint>

class GameObject;
class Collider2D;

// The kinds of component that walks made every frame look for (the drawer, the menu focus),
// told apart by a byte instead of a cast: a failed dynamic_cast compares type names. A class
// with a kind says so with `static constexpr ComponentKind kKind` and `using KindClass` naming
// itself; a class derived from it shares its kind, and no class with a kind derives from another.
enum class ComponentKind : std::uint8_t {
  Other,
  SpriteRenderer,
  ShapeRenderer,
  Camera,
  Image,
  Slider,
  Stick,
  Button,
  Text,
  DragHandle,
  MenuFocus,
};

// A behaviour attached to a GameObject. The engine calls the hooks: Awake once at creation (or
// when the object is first switched on), Start before the first Update, Update once per logic
// tick, LateUpdate after every Update of the tick, OnTriggerEnter2D for each contact that begins.
class Component {
 public:
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app lost (true) or regained (false) the focus: backgrounded, window deactivated.
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The engine's animation step, after every Update of the tick; animators advance here.
  virtual void OnAnimate() {}

  GameObject* gameObject = nullptr;
  bool enabled = true;

  bool IsActiveAndEnabled() const;
  ComponentKind kind() const { return kind_; }
  // Whether this sits on the UI canvas (a Widget, whatever its kind).
  bool IsWidget() const { return widget_; }

 protected:
  // The per-tick hooks this component has: the tick walks skip the others, so the many components
  // that only hold state for drawing, physics or sound cost nothing a tick. A class that overrides
  // Update, LateUpdate or OnAnimate keeps its bit.
  enum Phase : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kAnimate = 4 };
  std::uint8_t phases_ = kUpdate | kLateUpdate | kAnimate;
  bool widget_ = false;  // set by Widget

 private:
  friend class GameObject;
  friend class Scene;
  // OnEnable and OnDisable strictly alternate, however the object's activation was reached.
  void NotifyEnable() {
    if (enableNotified_) return;
    enableNotified_ = true;
    OnEnable();
  }
  void NotifyDisable() {
    if (!enableNotified_) return;
    enableNotified_ = false;
    OnDisable();
  }
  ComponentKind kind_ = ComponentKind::Other;  // set by GameObject::AddComponent
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
};
