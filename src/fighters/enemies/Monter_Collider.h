#pragma once
#include "core/Component.h"

class Monter_Controller;

// An ordinary enemy's hurt box: the player's blows that touch it become hits of kind 1..4.
class Monter_Collider : public Component {
 public:
  static void BindOperations();
  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  Monter_Controller* monter_Contro = nullptr;  // the fighter this box belongs to
};
