#pragma once
#include <cstdint>

class Button;
class Scene;

// An autopilot for the battle that plays the way a person does: it only holds the stick and
// presses the battle's buttons (a disabled or hidden button cannot be pressed), reading what a
// player can see on screen. It closes in on the nearest foe, chains the combo at a steady
// rhythm, casts skills when the energy allows, charges when no foe is near, and raises the
// block against a foe that winds up a skill.
class PlayerBot {
 public:
  // One decision, made before each logic tick of the scene.
  void Step(Scene& scene);
  // Lets go of everything (the bot is switched off or the battle is over).
  void Release(Scene& scene);

 private:
  void Hold(Scene& scene, const char* button, bool& held, bool want);

  std::int64_t tick_ = 0;
  std::int64_t nextAttack_ = 0;
  std::int64_t blockUntil_ = 0;
  bool blockHeld_ = false;
  bool chargeHeld_ = false;
};
