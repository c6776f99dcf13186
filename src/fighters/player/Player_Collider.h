#pragma once
#include "core/Component.h"

class PlayerBattleHost;
class Player_Controller;

// The player's hurtbox: turns contacts with the foes' attack areas and projectiles into hits on
// the fighter, with the damage of the attack's tag.
class Player_Collider : public Component {
 public:
  static void BindOperations();

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  PlayerBattleHost* game_Contro = nullptr;
  Player_Controller* player_Contro = nullptr;
};
