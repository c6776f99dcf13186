#pragma once
#include "core/Component.h"
#include "core/Math.h"

// The boss's third skill: one projectile that rushes at the player, crawls while it passes the
// player and runs on to 15 units behind, where it retires. Its tag ("Boss_Skill_3") lets the
// player's hurt box take the hit.
class Boss_Skill_3 : public Component {
 public:
  static void BindOperations();

  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void Add_Big_Boom_Run(GameObject* p_Position);
  void End_Ball_Exploy();

  int speed = 5;
  Vec3 target_Object{};
  GameObject* player_Transform = nullptr;
};
