#pragma once
#include <cstdint>
#include <string_view>

#include "core/Component.h"

class GameObject;

// What the battle asks of an ordinary (pooled) enemy. Monter_Controller derives from this.
class BattleEnemy : public Component {
 public:
  // Set-up once per battle: the orchestrator and player objects, the drawing layer its pictures
  // go on ("Enemy_1" to "Enemy_6") and the chapter's health factor.
  virtual void Load_Ablity_Enemy(GameObject* gameController, GameObject* player, std::string_view layer,
                                 float x_Enemy_Health) = 0;
  // Current health, for dumps and tests.
  virtual std::int32_t CurrentHealth() const = 0;
};
