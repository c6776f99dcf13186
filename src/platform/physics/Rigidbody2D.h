#pragma once
#include "core/Component.h"
#include "core/Math.h"

class b2Body;
class PhysicsWorld;

// A moving body: the game sets its velocity, the physics step moves the object. Always dynamic,
// no gravity, no rotation: fighters and projectiles are steered by code, not pushed by forces.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() { phases_ = 0; }  // no per-tick hooks
  ~Rigidbody2D() override;

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  b2Body* body() const { return body_; }

  // Called by the physics world around its step.
  void PushTransform();
  void PullTransform();
  // Creates the Box2D body on first use (a collider on the same object may ask first).
  b2Body* EnsureBody();

 private:
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  Vec2 velocity_{};
  Vec2 pushed_{};  // where the body was put before the step, to tell our motion from the game's
};
