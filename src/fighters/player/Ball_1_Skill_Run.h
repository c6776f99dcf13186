#pragma once
#include "Component.h"

class Animator;

// An energy ball flying in a straight line: the player's skill-1 shot (flies right) and the foes'
// skill balls (fly left). It deals no damage itself; the hurtbox it touches reads its tag. It
// explodes on the other side's bodies and attacks, and parks at a wall.
class Ball_1_Skill_Run : public Component {
 public:
  static constexpr int kPlayerBall = 10;
  static constexpr int kFoeBall = 5;

  static void BindOperations();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Launch: speed a (world units per second) and the shooter's rotation b in degrees.
  void Add_Para_Ball(float a, float b);
  // End of the explosion: back to the parking spot, switched off.
  void End_Ball_Exploy();

  Animator* ani = nullptr;
  float speed = 0;
  int boss_Player_Ball_Skill = 0;  // 10 the player's, 5 a foe's, set on the template
  bool is_Boss_Skill_2 = false;    // a boss's skill-2 ball shrugs off punches and skill-1 balls

 private:
  void Park();
  void Explode();
};
