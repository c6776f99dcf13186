/*
 * Keeps a tree of scene objects: which are active, where they are in the world, and when their
 * components get Awake and the enable and disable hooks. An object's effective activity is cached
 * and pushed down the tree by RefreshActive, while PropagateActive follows with the hooks, so the
 * flags are already right when a hook reads them. World placement is not cached but worked out by
 * walking up the parents on each call. Until awakePending_ is cleared, attaching and switching
 * change state without running hooks.
 */
#include "core/GameObject.h"

#include <algorithm>

#include "core/Scene.h"
#include "core/Time.h"

bool Component::IsActiveAndEnabled() const {
  return enabled && gameObject && gameObject->activeInHierarchy() && !gameObject->IsDestroyed();
}

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
  createdFrame_ = Time::frameCount;
}

GameObject::~GameObject() = default;

// Reads the parent's cached flag rather than walking to the root, so the parent has to be up to
// date first; the recursion keeps that order by setting this object before its children.
void GameObject::RefreshActive() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then nothing below it changed either
  activeInHierarchy_ = now;
  scene_->ActiveChanged(*this);
  for (auto* ch : children_) ch->RefreshActive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  ++scene_->switchCount_;
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  RefreshActive();
  const bool isActive = activeInHierarchy_;
  // An object switched on under an inactive parent goes from false to false, so no hook runs.
  if (wasActive != isActive && !awakePending_) PropagateActive(isActive);
}

// Called on the object whose effective state changed; walks the subtree that follows it.
void GameObject::PropagateActive(bool becameActive) {
  if (destroyPending_) return;
  if (becameActive) {
    if (!activeSelf_) return;
    for (auto& c : components_) {
      if (!c->awoken_) {
        // Marked before the call, so that switching the object off and on inside Awake does not
        // run Awake a second time.
        c->awoken_ = true;
        c->Awake();
      }
      // Looked at after Awake, so a component that disables itself there gets no enable hook.
      if (c->enabled) c->NotifyEnable();
    }
  } else {
    if (!activeSelf_ && parent_ && !parent_->activeInHierarchy()) return;  // already inactive below
    for (auto& c : components_)
      if (c->awoken_ && c->enabled) c->NotifyDisable();
  }
  for (auto* ch : children_) {
    // A child whose own flag is off was inactive before and stays so; nothing below it changed
    // either.
    if (!ch->activeSelf_) continue;
    ch->PropagateActive(becameActive);
  }
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  // Taken while the old parent is still linked, as it depends on the whole chain above.
  Affine2D world = WorldMatrix();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  scene_->ContentChanged();
  RefreshActive();
  if (keepWorldPosition) {
    // With a new parent that is only shifted by (3, 0), an object at world (5, 1) gets local (2,
    // 1). Just x and y are converted; z, rotation and scale keep their local values.
    Affine2D parentWorld = parent_ ? parent_->WorldMatrix() : Affine2D{};
    Vec2 local = parentWorld.Inverse().Apply({world.tx, world.ty});
    transform.localPosition.x = local.x;
    transform.localPosition.y = local.y;
  }
}

// Each name is matched against direct children only, and the first match not awaiting destruction
// wins. "Arm/Hand" takes "Arm" among the children, drops four characters and looks for "Hand"
// below it. An empty path gives the object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* ch : cur->children_)
      if (ch->name == part && !ch->destroyPending_) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

// Depth first: a match inside an earlier child is returned before a later child of that name.
GameObject* GameObject::FindDescendant(std::string_view n) const {
  for (auto* ch : children_) {
    if (ch->destroyPending_) continue;
    if (ch->name == n) return ch;
    if (auto* d = ch->FindDescendant(n)) return d;
  }
  return nullptr;
}

Affine2D GameObject::WorldMatrix() const {
  Affine2D m = Affine2D::From(transform);
  // Each parent is multiplied on the left, so the object's own transform is applied first and the
  // root's last.
  for (const GameObject* p = parent_; p; p = p->parent_) m = Affine2D::From(p->transform) * m;
  return m;
}

Vec3 GameObject::position() const {
  if (!parent_) return transform.localPosition;
  Affine2D m = parent_->WorldMatrix();
  Vec2 p = m.Apply({transform.localPosition.x, transform.localPosition.y});
  float z = transform.localPosition.z;
  // Depth is outside the 2D matrix and simply adds up: local 1 under parents at 2 and 3 gives 6.
  // SetPosition subtracts the same parents again.
  for (const GameObject* q = parent_; q; q = q->parent_) z += q->transform.localPosition.z;
  return {p.x, p.y, z};
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    transform.localPosition = world;
    return;
  }
  Affine2D inv = parent_->WorldMatrix().Inverse();
  Vec2 p = inv.Apply({world.x, world.y});
  float z = world.z;
  for (const GameObject* q = parent_; q; q = q->parent_) z -= q->transform.localPosition.z;
  transform.localPosition = {p.x, p.y, z};
}

float GameObject::rotation() const {
  float r = transform.localRotation;
  // A plain sum that is not wrapped: 270 under 180 gives 450.
  for (const GameObject* p = parent_; p; p = p->parent_) r += p->transform.localRotation;
  return r;
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = transform.localScale;
  for (const GameObject* p = parent_; p; p = p->parent_) {
    s.x *= p->transform.localScale.x;
    s.y *= p->transform.localScale.y;
    s.z *= p->transform.localScale.z;
  }
  return s;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject = this;
  components_.push_back(std::move(component));
  // Has to follow the push_back, as the last argument is the component's index: 2 for the third
  // one.
  scene_->Enlist(*this, *c, components_.size() - 1);
  scene_->ContentChanged();
  // On an object that is already live the hooks run at once, before Attach returns.
  if (!awakePending_ && activeInHierarchy() && !destroyPending_) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled) c->NotifyEnable();
  }
}
