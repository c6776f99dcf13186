/*
 * Picks the damage of a contact by the tag of the collider that touched the fighter, and passes it
 * to Player_Controller, which rolls crit and dodge and applies it. Tags not listed here have no
 * effect.
 */
#include "fighters/player/Player_Collider.h"

#include <cstdint>
#include <string>

#include "core/GameObject.h"
#include "core/Resources.h"
#include "fighters/player/PlayerBattleHost.h"
#include "fighters/player/Player_Controller.h"
#include "physics/Collider2D.h"

namespace {
// The fraction is cut off, not rounded: 0.7 of 15 is 10.5 and counts as 10.
std::int32_t Times(float factor, std::int32_t dame) {
  return static_cast<std::int32_t>(factor * static_cast<float>(dame));
}
}  // namespace

void Player_Collider::BindOperations() {
  ComponentFactory::Register("Player_Collider",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Player_Collider>(); });
}

void Player_Collider::Awake() {
  if (!player_Contro) player_Contro = gameObject->GetComponentInParent<Player_Controller>();
}

void Player_Collider::OnTriggerEnter2D(Collider2D& other) {
  if (!player_Contro) return;
  // The battle is known once the fighter has been set up.
  if (!game_Contro) game_Contro = player_Contro->gameControll;
  if (!game_Contro) return;
  const std::string& tag = other.gameObject->tag;
  const PlayerBattleHost& g = *game_Contro;
  Player_Controller& p = *player_Contro;
  // The first argument is the kind of hit, which sets block cost and knock-back; kinds from 3 up
  // are heavy. The last one, 1 for a boss and 2 for an enemy, picks the range of the crit roll.
  if (tag == "Boss_At_1") p.Add_Dame_Player_Hit_Dame(1, g.BossDame(), 1);
  if (tag == "Boss_Skill_1") p.Add_Dame_Player_Hit_Dame(2, Times(0.7f, g.BossDame()), 1);
  if (tag == "Boss_Skill_2") p.Add_Dame_Player_Hit_Dame(3, Times(g.BossSkill2Factor(), g.BossDame()), 1);
  if (tag == "Boss_Skill_3") p.Add_Dame_Player_Hit_Dame(4, Times(g.BossSkill3Factor(), g.BossDame()), 1);
  if (tag == "Enemy_At_1") p.Add_Dame_Player_Hit_Dame(1, g.EnemyDame(), 2);
  if (tag == "Enemy_Skill_1") p.Add_Dame_Player_Hit_Dame(2, Times(0.7f, g.EnemyDame()), 2);
  if (tag == "Enemy_Skill_2") p.Add_Dame_Player_Hit_Dame(3, Times(2.2f, g.EnemyDame()), 2);
  if (tag == "Enemy_Skill_3") p.Add_Dame_Player_Hit_Dame(4, Times(1.2f, g.EnemyDame()), 2);
}
