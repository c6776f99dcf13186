/*
 * Ties an object to a Box2D body. EnsureBody makes the body once and registers with the world,
 * which then calls PushTransform before each step and PullTransform after it. OnDestroy undoes
 * both.
 */
#include "physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"

// If OnDestroy has already run, body_ is null and this second call does nothing.
Rigidbody2D::~Rigidbody2D() { OnDestroy(); }

b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  world_ = &PhysicsWorld::Of(gameObject->scene());
  PhysicsWorld& pw = *world_;
  const Vec3 p = gameObject->position();
  body_ = pw.CreateBody(p.x, p.y, gameObject->activeInHierarchy() && enabled);
  pushed_ = {p.x, p.y};
  pw.Add(this);
  return body_;
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
  EnsureBody();
  body_->SetEnabled(true);
  body_->SetAwake(true);  // a body switched back on reports what it overlaps at once
}

void Rigidbody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  if (!body_) return;
  // Destroying a Box2D body destroys its fixtures too, so the colliders sharing it must drop their
  // pointers first.
  if (gameObject)
    for (auto& c : gameObject->components())
      if (auto* col = dynamic_cast<Collider2D*>(c.get())) col->ForgetSharedBody();
  if (world_) {
    PhysicsWorld& pw = *world_;
    pw.Remove(this);
    pw.world().DestroyBody(body_);
  }
  body_ = nullptr;
}

Vec2 Rigidbody2D::velocity() const { return velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  // Kept here as well, so a velocity set before the body exists is applied by the next push.
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

void Rigidbody2D::PushTransform() {
  if (!body_ || !body_->IsEnabled()) return;
  const Vec3 p = gameObject->position();
  PhysicsWorld::Place(*body_, p.x, p.y);
  body_->SetLinearVelocity({velocity_.x, velocity_.y});
  pushed_ = {p.x, p.y};
}

void Rigidbody2D::PullTransform() {
  if (!body_ || !body_->IsEnabled()) return;
  const b2Vec2 q = body_->GetPosition();
  // Starts from the object's own position so that z survives; the physics knows only x and y.
  Vec3 p = gameObject->position();
  p.x = q.x;
  p.y = q.y;
  gameObject->SetPosition(p);
}
