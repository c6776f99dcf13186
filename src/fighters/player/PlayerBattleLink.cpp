/*
 * Answers the fighter's questions and carries out its requests on the GameController behind gc_.
 * Nothing is cached, so a halt set through SetLostWin shows in the next IsLostWin.
 */
#include "fighters/player/PlayerBattleLink.h"

#include "battle/GameController.h"

bool PlayerBattleLink::IsLostWin() const { return gc_.isLost_Win; }
void PlayerBattleLink::SetLostWin(bool halted) { gc_.isLost_Win = halted; }
void PlayerBattleLink::SetWinGame(bool won) { gc_.is_Win_Game = won; }
void PlayerBattleLink::CheckWin() { gc_.CheckWin(); }
const std::vector<GameObject*>& PlayerBattleLink::FoesInPlay() const { return gc_.da_Spawm_Enemy_Object; }
std::int32_t PlayerBattleLink::EnemyDame() const { return gc_.enemy_Dame; }
std::int32_t PlayerBattleLink::BossDame() const { return gc_.Boss_Dame; }
float PlayerBattleLink::BossSkill2Factor() const { return gc_.boss_Skill_2_PhanTram_Damage; }
float PlayerBattleLink::BossSkill3Factor() const { return gc_.boss_Skill_3_PhanTram_Damage; }
void PlayerBattleLink::ShowHitNumber(GameObject* at, std::int32_t value, bool critical, int kind) {
  // Add_Hp_Ui_Enemy takes the critical flag as a number, 1 or 0, while the kind goes through
  // unchanged.
  gc_.Add_Hp_Ui_Enemy(at, value, critical ? 1 : 0, kind);
}
void PlayerBattleLink::ShowHitSpark(GameObject* at, int kind) { gc_.Add_Hit_Effect_Animation(at, kind); }
void PlayerBattleLink::EndArenaIntro() { gc_.End_Arena_Animation(); }
