#pragma once
#include <cstdint>

#include "core/Component.h"

// What the battle asks of the player fighter. Player_Controller derives from this; the
// orchestrator finds it on the player object and never needs the fighter's own header.
class BattlePlayer : public Component {
 public:
  // Stats from the totals, levels and one-battle boosts (which it consumes).
  virtual void Start_Player_Set_Ablity() = 0;
  // Starts the arena summoning; its end tells the battle (PlayerBattleHost::EndArenaIntro).
  virtual void Add_Player_Summon_Arena() = 0;

  // Attack taps, counted by the fighter and stored with the result ("Q_TAPS").
  std::int32_t number_Tap_Quest = 0;
};
