#pragma once
#include <cstdint>

class Button;
class GameObject;
class Player_Controller;
class Scene;

// An autopilot for the battle that plays the way a person does: it only holds the stick and
// presses the battle's buttons (a disabled or hidden button cannot be pressed), reading what a
// player can see on screen. It closes in on the nearest foe, chains the combo at a steady
// rhythm, casts skills when the energy allows, charges when no foe is near, and raises the
// block against a foe that winds up a skill.
// A boss hits far harder than its escort, so against one it fights by reading its pose: it
// charges while the boss only stands or walks, blocks every strike, and goes in with the combo
// and the skills only in the openings after a punch or while the boss reels.
class PlayerBot {
 public:
  // One decision, made before each logic tick of the scene.
  void Step(Scene& scene);
  // Lets go of everything (the bot is switched off or the battle is over).
  void Release(Scene& scene);

 private:
  void Hold(Scene& scene, const char* button, bool& held, bool want);
  // The duel with a boss; true when this tick's decision is made.
  bool FightBoss(Scene& scene, const GameObject& me, const Player_Controller& p, const GameObject& boss);
  void Attack(Scene& scene);

  std::int64_t tick_ = 0;
  std::int64_t nextAttack_ = 0;
  std::int64_t blockUntil_ = 0;
  std::int64_t openUntil_ = 0;    // the boss cannot strike before this tick
  bool bossWasStriking_ = false;  // the boss's pose last tick was a punch
  bool blockHeld_ = false;
  bool chargeHeld_ = false;
};
