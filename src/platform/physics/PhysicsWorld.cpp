#include "physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <stdexcept>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"

class PhysicsWorld::Listener final : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& w) : world_(w) {}
  void BeginContact(b2Contact* contact) override {
    auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
    // Nothing may change the world inside the step: only remember the pair.
    if (a && b && a != b) world_.QueueContact(a, b);
  }

 private:
  PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
  // A body left where it is, at rest, sleeps: the step then skips it, and its contacts with
  // other sleepers, whose overlap cannot change. Whatever could change one wakes it first: being
  // moved, switched on, or given an area (Place, OnEnable, the colliders' fixtures).
  world_->SetAllowSleeping(true);
  colliders_.reserve(512);
  bodies_.reserve(256);
  queue_.reserve(256);
  dispatching_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() { world_->SetContactListener(nullptr); }

b2Body* PhysicsWorld::CreateBody(float x, float y, bool enabled) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.gravityScale = 0;
  def.fixedRotation = true;
  def.allowSleep = true;
  def.position.Set(x, y);
  def.enabled = enabled;
  return world_->CreateBody(&def);
}

void PhysicsWorld::Place(b2Body& body, float x, float y) {
  const b2Transform& xf = body.GetTransform();
  // What SetTransform would write is what the body holds already only when its centre of mass
  // comes out the same to the last bit; otherwise it is set as always, so a step is unchanged.
  if (xf.p.x == x && xf.p.y == y && xf.q.s == 0 && xf.q.c == 1 && body.GetAngle() == 0) {
    const b2Vec2 c = b2Mul(xf, body.GetLocalCenter());
    const b2Vec2& now = body.GetWorldCenter();
    if (c.x == now.x && c.y == now.y) return;
  }
  body.SetTransform({x, y}, 0);
  body.SetAwake(true);
}

std::size_t PhysicsWorld::BodyCount() const { return static_cast<std::size_t>(world_->GetBodyCount()); }

void PhysicsWorld::Add(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider2D* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [c](const Pair& p) { return p.a == c || p.b == c; }),
               queue_.end());
  for (auto& p : dispatching_)
    if (p.a == c || p.b == c) p.a = p.b = nullptr;
}

void PhysicsWorld::Add(Rigidbody2D* r) {
  if (std::find(bodies_.begin(), bodies_.end(), r) == bodies_.end()) bodies_.push_back(r);
}

void PhysicsWorld::Remove(Rigidbody2D* r) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), r), bodies_.end());
}

void PhysicsWorld::QueueContact(Collider2D* a, Collider2D* b) { queue_.push_back({a, b}); }

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;  // a paused game has no physics and no contacts
  for (auto* r : bodies_) r->PushTransform();
  for (auto* c : colliders_) c->PushTransform();
  world_->Step(dt, 8, 3);
  for (auto* r : bodies_) r->PullTransform();
}

namespace {
void Deliver(Collider2D* to, Collider2D* other) {
  GameObject* o = to->gameObject;
  for (std::size_t i = 0; i < o->components().size(); ++i) {
    if (!to->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) return;
    Component* c = o->components()[i].get();
    if (c->enabled) c->OnTriggerEnter2D(*other);
  }
}
}  // namespace

void PhysicsWorld::DispatchContacts() {
  dispatching_.clear();
  dispatching_.swap(queue_);
  for (std::size_t i = 0; i < dispatching_.size(); ++i) {
    // Earlier contacts of this batch may have switched off or destroyed either side.
    if (!dispatching_[i].a || !dispatching_[i].b) continue;
    Collider2D* a = dispatching_[i].a;
    Collider2D* b = dispatching_[i].b;
    if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
    Deliver(a, b);
    if (!dispatching_[i].a || !dispatching_[i].b) continue;
    Deliver(b, a);
  }
  dispatching_.clear();
}

PhysicsWorld& PhysicsWorld::Of(const Scene& scene) {
  if (!scene.services().physics)
    throw std::logic_error("scene \"" + scene.name() +
                           "\" has no physics world: bodies need a scene built by the engine");
  return *scene.services().physics;
}
