#pragma once
#include "core/Component.h"
#include "fighters/player/PlayerBattleHost.h"

class GameController;

// The battle's orchestrator as the player fighter sees it. The fighter adds one to the
// orchestrator's object at set-up when none is there.
class PlayerBattleLink : public Component, public PlayerBattleHost {
 public:
  explicit PlayerBattleLink(GameController& gc) : gc_(gc) {}

  bool IsLostWin() const override;
  void SetLostWin(bool halted) override;
  void SetWinGame(bool won) override;
  void CheckWin() override;
  const std::vector<GameObject*>& FoesInPlay() const override;
  std::int32_t EnemyDame() const override;
  std::int32_t BossDame() const override;
  float BossSkill2Factor() const override;
  float BossSkill3Factor() const override;
  void ShowHitNumber(GameObject* at, std::int32_t value, bool critical, int kind) override;
  void ShowHitSpark(GameObject* at, int kind) override;
  void EndArenaIntro() override;

 private:
  GameController& gc_;
};
