/*
 * Keeps the battle's side of the fighter's interface as plain public fields. Queries return a
 * field that a test can set beforehand, while reports bump a counter or append to a list that the
 * test reads afterwards. The lostWin flag is driven from both sides, since SetLostWin and
 * PlayerDefeated write the value that IsLostWin returns.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "core/Component.h"
#include "fighters/player/PlayerBattleHost.h"

// A battle reduced to what the player fighter asks of it, recording the feedback it is given.
class PlayerBattleStandIn : public Component, public PlayerBattleHost {
 public:
  struct Number {
    std::int32_t value;
    bool critical;
    int kind;
  };

  bool IsLostWin() const override { return lostWin; }
  void SetLostWin(bool h) override { lostWin = h; }
  void PlayerDefeated() override {
    lostWin = true;
    ++defeats;
  }
  void SetWinGame(bool w) override { winGame = w; }
  void CheckWin() override { ++checkWins; }
  const std::vector<GameObject*>& FoesInPlay() const override { return foes; }
  std::int32_t EnemyDame() const override { return enemyDame; }
  std::int32_t BossDame() const override { return bossDame; }
  float BossSkill2Factor() const override { return bossSkill2; }
  float BossSkill3Factor() const override { return bossSkill3; }
  void ShowHitNumber(GameObject*, std::int32_t value, bool critical, int kind) override {
    numbers.push_back({value, critical, kind});
  }
  void ShowHitSpark(GameObject*, int kind) override { sparks.push_back(kind); }
  void EndArenaIntro() override { ++arenaIntroEnds; }
  void HeavyHitTaken() override { ++heavyHits; }
  int heavyHits = 0;

  // Starts true, so the fight counts as off until SetLostWin(false) is called or a test clears the
  // field.
  bool lostWin = true;
  bool winGame = true;
  int checkWins = 0;
  int defeats = 0;
  int arenaIntroEnds = 0;
  std::vector<GameObject*> foes;
  std::int32_t enemyDame = 100;
  std::int32_t bossDame = 300;
  float bossSkill2 = 1.5f;
  float bossSkill3 = 2.0f;
  std::vector<Number> numbers;
  std::vector<int> sparks;
};
