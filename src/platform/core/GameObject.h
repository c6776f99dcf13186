#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Component.h"
#include "core/Transform.h"

class Scene;

// Identifies an object across frames. Resolving a handle whose object was destroyed gives null,
// even after the slot was reused (the generation no longer matches).
struct ObjectHandle {
  std::uint32_t slot = 0xFFFFFFFFu;
  std::uint32_t generation = 0;
  bool IsNull() const { return slot == 0xFFFFFFFFu; }
  bool operator==(const ObjectHandle&) const = default;
};

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  Transform transform;

  Scene& scene() const { return *scene_; }
  ObjectHandle handle() const { return handle_; }

  // Active flag of this object alone, and whether it and every parent are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyPending_; }

  // Hierarchy. Children are owned by the scene, like every object.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  // A descendant by name, or a path of names separated by '/'.
  GameObject* FindChild(std::string_view pathOrName) const;
  GameObject* FindDescendant(std::string_view name) const;

  // World placement.
  Affine2D WorldMatrix() const;
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  // world rotation in degrees
  Vec3 lossyScale() const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // A hook the class never overrides does nothing: the tick walks need not visit it.
    static_cast<Component&>(*raw).phases_ &= OverriddenPhases<T>();
    if constexpr (requires { T::kKind; }) static_cast<Component&>(*raw).kind_ = T::kKind;
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    if constexpr (HasOwnKind<T>()) {
      for (auto& c : components_)
        if (c->kind_ == T::kKind) return static_cast<T*>(c.get());
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // Whether T is the class that named its kind (not one derived from it).
  template <class T>
  static constexpr bool HasOwnKind() {
    if constexpr (requires { typename T::KindClass; })
      return std::is_same_v<std::remove_const_t<T>, typename T::KindClass>;
    return false;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void Attach(std::unique_ptr<Component> component);

 private:
  friend class Scene;
  // The per-tick hooks that T or a class between it and Component declares.
  template <class T>
  static constexpr std::uint8_t OverriddenPhases() {
    using Hook = void (Component::*)();
    std::uint8_t p = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) p |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) p |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimate), Hook>) p |= Component::kAnimate;
    return p;
  }
  void PropagateActive(bool becameActive);
  // Brings the cached hierarchy state of this object and those below it up to date.
  void RefreshActive();

  Scene* scene_;
  ObjectHandle handle_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // kept up to date on every change, read every tick
  bool destroyPending_ = false;
  bool awakePending_ = true;  // created while its scene or template was still being built
  bool startParked_ = false;  // switched off with components that never started: kept out of the start walk
  bool tickParked_ = false;   // switched off: its components are kept out of the tick walks
  std::int64_t createdFrame_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};
