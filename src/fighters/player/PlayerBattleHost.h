#pragma once
#include <cstdint>
#include <vector>

class GameObject;

// What the player fighter needs from the battle it fights in: the halt flag, the foes in play,
// the damage the foes deal, the result step and the hit feedback. The battle's orchestrator
// provides it; tests provide a small stand-in so the fighter can be checked on its own.
class PlayerBattleHost {
 public:
  virtual ~PlayerBattleHost() = default;

  // True while no fight is going on: before the intro ends, while paused, after a win or loss.
  virtual bool IsLostWin() const = 0;
  virtual void SetLostWin(bool halted) = 0;
  // The fighter has fallen: the fight halts at once, and the battle is lost unless its win was
  // already decided (a foe's death booked before the fighter's). The result follows the death.
  virtual void PlayerDefeated() = 0;
  virtual void SetWinGame(bool won) = 0;
  virtual void CheckWin() = 0;
  // The foes in play, in the battle's order; the fighter targets the nearest.
  virtual const std::vector<GameObject*>& FoesInPlay() const = 0;

  virtual std::int32_t EnemyDame() const = 0;
  virtual std::int32_t BossDame() const = 0;
  virtual float BossSkill2Factor() const = 0;
  virtual float BossSkill3Factor() const = 0;

  // Floating number at `at`: kind 1 a damage number, 2 the block popup, 3 the dodge popup.
  virtual void ShowHitNumber(GameObject* at, std::int32_t value, bool critical, int kind) = 0;
  // Spark at `at`: 1 a hit, 2 a block.
  virtual void ShowHitSpark(GameObject* at, int kind) = 0;
  // A heavy blow knocked the fighter back: the battle shakes, flashes and buzzes, as the player
  // set it.
  virtual void HeavyHitTaken() = 0;
  // The arena intro has ended on the player's side.
  virtual void EndArenaIntro() = 0;
};
