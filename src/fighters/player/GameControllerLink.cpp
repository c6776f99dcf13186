/*
 * Passes calls straight through to the battle's GameController and keeps no state of its own, so a
 * read gives the controller's value at that moment and a write takes effect there at once.
 */
#include "fighters/player/GameControllerLink.h"

#include "battle/GameController.h"

bool GameControllerLink::IsLostWin() const { return gc_.isLost_Win; }
void GameControllerLink::SetLostWin(bool halted) { gc_.isLost_Win = halted; }
void GameControllerLink::SetWinGame(bool won) { gc_.is_Win_Game = won; }
void GameControllerLink::CheckWin() { gc_.CheckWin(); }
// Returned by reference: the caller walks the controller's own list, which must not be changed in
// the middle of that loop.
const std::vector<GameObject*>& GameControllerLink::FoesInPlay() const { return gc_.da_Spawm_Enemy_Object; }
std::int32_t GameControllerLink::EnemyDame() const { return gc_.enemy_Dame; }
std::int32_t GameControllerLink::BossDame() const { return gc_.Boss_Dame; }
float GameControllerLink::BossSkill2Factor() const { return gc_.boss_Skill_2_PhanTram_Damage; }
float GameControllerLink::BossSkill3Factor() const { return gc_.boss_Skill_3_PhanTram_Damage; }
void GameControllerLink::ShowHitNumber(GameObject* at, std::int32_t value, bool critical, int kind) {
  gc_.Add_Hp_Ui_Enemy(at, value, critical ? 1 : 0, kind);
}
void GameControllerLink::ShowHitSpark(GameObject* at, int kind) { gc_.Add_Hit_Effect_Animation(at, kind); }
void GameControllerLink::EndArenaIntro() { gc_.End_Arena_Animation(); }
