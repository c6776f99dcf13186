#pragma once
#include "core/Component.h"

class Animator;

// An energy ball shot in a straight line: the player's fly right (10), the foes' fly left (5).
// It deals no damage itself; the hurt box it touches reads its tag.
class Ball_1_Skill_Run : public Component {
 public:
  static void BindOperations();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Launch: speed in units per second and the shooter's rotation in degrees.
  void Add_Para_Ball(float a, float b);
  // End of the explosion: parked, switched off.
  void End_Ball_Exploy();

  Animator* ani = nullptr;
  float speed = 0;
  int boss_Player_Ball_Skill = 0;
  bool is_Boss_Skill_2 = false;

 private:
  void Explode();
};
