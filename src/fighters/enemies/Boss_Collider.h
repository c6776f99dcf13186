#pragma once
#include "core/Component.h"

class Boss_Controller;

// A boss's hurt box: the player's blows that touch it become hits of kind 1..4.
class Boss_Collider : public Component {
 public:
  static void BindOperations();
  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  Boss_Controller* Boss_Contro = nullptr;
};
