/*
 * Keeps a Box2D sensor fixture in step with a game object. With a Rigidbody2D the fixture sits on
 * that shared body; without one the collider creates and owns body_. Awake must come first, as it
 * finds the world that OnEnable needs to make the fixture; PushTransform then follows scale
 * changes and, for an owned body, movement.
 */
#include "physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

Collider2D::~Collider2D() { OnDestroy(); }

void Collider2D::Awake() {
  rigidbody_ = gameObject->GetComponent<Rigidbody2D>();
  world_ = &PhysicsWorld::Of(gameObject->scene());
  world_->Add(this);
}

void Collider2D::EnsureFixture() {
  if (fixture_) return;
  PhysicsWorld& pw = *world_;
  b2Body* target;
  if (rigidbody_) {
    target = rigidbody_->EnsureBody();
  } else {
    if (!body_) {
      const Vec3 p = gameObject->position();
      body_ = pw.CreateBody(p.x, p.y, true);
    }
    target = body_;
  }
  const Vec3 s = gameObject->lossyScale();
  fittedScale_ = {s.x, s.y};
  const float sx = std::fabs(s.x), sy = std::fabs(s.y);
  // The offset keeps the sign of the scale while sizes use its absolute value, so a flipped object
  // mirrors its area: at scale x -2 an offset of 0.5 becomes -1, and a width of 1 becomes 2.
  const b2Vec2 center(offset.x * s.x, offset.y * s.y);
  b2FixtureDef fd;
  fd.isSensor = true;
  fd.density = 1;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  b2PolygonShape box;
  b2CircleShape circle;
  if (radius > 0) {
    // A circle cannot stretch, so the larger scale wins: radius 0.5 at scale (2, 1) gives 1.
    circle.m_radius = radius * std::max(sx, sy);
    circle.m_p = center;
    fd.shape = &circle;
  } else {
    // SetAsBox takes half sizes. The floor of 0.01 keeps the polygon valid when the scale is zero.
    box.SetAsBox(std::max(0.01f, size.x * sx * 0.5f), std::max(0.01f, size.y * sy * 0.5f), center, 0);
    fd.shape = &box;
  }
  fixture_ = target->CreateFixture(&fd);
  target->SetAwake(true);  // a new area reports what it overlaps at once, even on a sleeper
}

void Collider2D::DropFixture() {
  if (!fixture_) return;
  // If the rigidbody's body is already gone, its fixtures went with it and only the pointer is
  // left to clear.
  if (rigidbody_ && rigidbody_->body())
    rigidbody_->body()->DestroyFixture(fixture_);
  else if (body_)
    body_->DestroyFixture(fixture_);
  fixture_ = nullptr;
}

void Collider2D::OnEnable() {
  EnsureFixture();
  if (body_) {
    body_->SetEnabled(true);
    body_->SetAwake(true);
  }
  enabledInWorld_ = true;
}

void Collider2D::OnDisable() {
  enabledInWorld_ = false;
  if (body_) {
    body_->SetEnabled(false);
  } else {
    DropFixture();  // a shared body stays; only this area leaves it
  }
}

void Collider2D::OnDestroy() {
  // Without a world Awake never ran, so there is nothing to undo.
  if (!world_) return;
  PhysicsWorld& pw = *world_;
  pw.Remove(this);
  DropFixture();
  if (body_) {
    pw.world().DestroyBody(body_);
    body_ = nullptr;
  }
}

void Collider2D::PushTransform() {
  if (!enabledInWorld_) return;
  const Vec3 s = gameObject->lossyScale();
  // Box2D shapes carry no scale of their own, so a new scale means a new fixture.
  if (s.x != fittedScale_.x || s.y != fittedScale_.y) {
    DropFixture();
    EnsureFixture();
  }
  if (body_) {
    const Vec3 p = gameObject->position();
    PhysicsWorld::Place(*body_, p.x, p.y);
    body_->SetLinearVelocity({0, 0});
  }
}
