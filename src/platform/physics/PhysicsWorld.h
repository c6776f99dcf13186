#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class Collider2D;
class Rigidbody2D;
class b2World;
class b2Body;
class Scene;

// The 2D physics: a Box2D world without gravity where every body is dynamic (two kinematic bodies
// never touch in Box2D), colliders are sensors, and contacts that begin during a step are queued
// and handed to the objects after the step, one at a time, when it is safe to create and destroy.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Moves bodies to where the game put their objects, steps, writes positions back.
  void Step(float dt);
  // Calls OnTriggerEnter2D on both sides of every contact that began in the last step.
  void DispatchContacts();

  // The world of a scene's bodies (the engine hands it to every scene it builds).
  static PhysicsWorld& Of(const Scene& scene);

  b2World& world() { return *world_; }
  // A body as every fighter, area and projectile has one: dynamic, no gravity, no rotation; it
  // sleeps while nothing moves it (see the constructor).
  b2Body* CreateBody(float x, float y, bool enabled);
  // Puts a body where its object is, waking it. A body already there exactly is left alone (and
  // asleep, if it is): setting it again would only make the broad phase look at it for nothing.
  static void Place(b2Body& body, float x, float y);
  std::size_t BodyCount() const;
  std::size_t QueuedContacts() const { return queue_.size(); }

  // Registration, done by the components themselves.
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Add(Rigidbody2D* r);
  void Remove(Rigidbody2D* r);
  void QueueContact(Collider2D* a, Collider2D* b);

 private:
  class Listener;
  struct Pair {
    Collider2D* a;
    Collider2D* b;
  };
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Pair> queue_;
  std::vector<Pair> dispatching_;
};
