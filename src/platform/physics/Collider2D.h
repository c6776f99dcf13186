#pragma once
#include "core/Component.h"
#include "core/Math.h"

class b2Body;
class b2Fixture;
class Rigidbody2D;
class PhysicsWorld;

// A trigger area (always a sensor): a box of `size` around `offset`, or a circle of `radius` when
// radius > 0, scaled by the object's scale (a mirrored fighter mirrors its areas). Contacts report
// the other collider; the game reads its object's tag.
class Collider2D : public Component {
 public:
  Collider2D() { phases_ = 0; }  // no per-tick hooks
  ~Collider2D() override;

  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  float radius = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the physics world before its step: follow the object, refit after a scale change.
  void PushTransform();
  bool attached() const { return fixture_ != nullptr; }
  // The shared body is going away (its Rigidbody2D was destroyed first).
  void ForgetSharedBody() {
    fixture_ = nullptr;
    rigidbody_ = nullptr;
  }

 private:
  PhysicsWorld* world_ = nullptr;
  void EnsureFixture();
  void DropFixture();
  b2Body* body_ = nullptr;            // our own body, when the object has no Rigidbody2D
  Rigidbody2D* rigidbody_ = nullptr;  // the object's body we share, if any
  b2Fixture* fixture_ = nullptr;
  Vec2 fittedScale_{1, 1};
  bool enabledInWorld_ = false;
};
