#pragma once
#include <cstdint>

#include "core/Component.h"

class GameObject;
class Slider;
class Text;

// What the battle asks of a boss. Boss_Controller derives from this.
class BattleBoss : public Component {
 public:
  // Set-up when the boss enters: the orchestrator and player objects, and the boss health bar and
  // text it keeps up to date.
  virtual void Load_Ablity_Enemy(GameObject* gameController, GameObject* player, Slider* hpBar, Text* hpText) = 0;
  virtual void Add_Boss_Summon_Arena() = 0;
  virtual void End_Summon_Arena() = 0;
  // Current health, for dumps and tests.
  virtual std::int32_t CurrentHealth() const = 0;
};
