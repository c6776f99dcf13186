#pragma once
#include "core/GameObject.h"
#include "core/Scene.h"
#include "fighters/enemies/FoeLinks.h"
#include "fighters/player/BattlePlayer.h"
#include "fighters/player/Player_Controller.h"
#include "physics/Collider2D.h"

// A stand-in fighter for a real battle: it stands still, jabs twice a second with a real hit
// area tagged as the player's punch and never falls, so the orchestrator, the foes, their clips
// and the physics are what gets exercised.
class Jabbing_Player : public BattlePlayer, public FoeTarget {
 public:
  int blowsTaken = 0;
  GameObject* jab = nullptr;
  std::int64_t ticks = 0;

  // Puts the stand-in on the battle's player object, with its jab area, in place of the real
  // fighter: that one is switched off and its hurt box removed from the fight.
  static Jabbing_Player* Install(GameObject* player) {
    if (auto* real = player->GetComponent<Player_Controller>()) real->enabled = false;
    if (GameObject* box = player->FindDescendant("Player_Collider")) box->SetActive(false);
    auto* me = player->AddComponent<Jabbing_Player>();
    me->jab = player->scene().CreateObject("Jab", player);
    me->jab->tag = "Player_At_1";
    me->jab->transform.localPosition = {1.0f, 1.2f, 0};
    me->jab->AddComponent<Collider2D>()->size = {1.4f, 1.0f};
    return me;
  }
  void Update() override { jab->SetActive(ticks++ % 30 < 4); }
  void Start_Player_Set_Ablity() override {}
  void Add_Player_Summon_Arena() override {}
  FoeHitStats FoeReadHitStats() const override { return {120, 300, 1.5f, 2.0f, 3.0f, 10.0f, 2.0f}; }
  void Add_Dame_Player_Hit_Dame(int, std::int32_t, int) override { ++blowsTaken; }
  void Player_Incret_Enegy_Every_Attack(int) override {}
};
