#pragma once
#include "core/Component.h"
#include "core/Math.h"

// The big boom of skill 3: rises from above the fighter to a point 7 units ahead, then sweeps
// slowly on to 25 units ahead, through every foe in the way, and parks.
class Player_Skill_3_Run : public Component {
 public:
  static constexpr float kFirstLegSpeed = 6.0f;

  static void BindOperations();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Takes the leg ends from the fighter's position; the caller places and switches it on.
  void Add_Big_Boom_Run(Vec3 p_Position);
  void End_Ball_Exploy();

  int speed = 4;  // second leg, world units per second
  Vec3 target_Objec_1{};
  Vec3 target_Objec_2{};
  int score_Big_Boom_Run = 0;
};
