#pragma once

class GameObject;

// What a drop coin pays into: the battle's orchestrator implements it, so the coin never needs
// the orchestrator's header (and the orchestrator, which owns the coin ring, can include the coin).
class CoinBank {
 public:
  virtual ~CoinBank() = default;
  // Shared by every coin, gold and balls alike: 0 plays the first pickup variant next, 1 the second.
  virtual int& PickupEffectTurn() = 0;
  // The coin has reached its counter: `is_Gold_Coin` 1 for gold, 0 for a ball.
  virtual void Add_Gold_Ball_Per_Coin(int is_Gold_Coin, GameObject* object_SetActive) = 0;
};
