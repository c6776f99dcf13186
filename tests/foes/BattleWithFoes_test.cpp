#include <gtest/gtest.h>

#include "Collider2D.h"
#include "battle/BattlePlayer.h"
#include "battle/GameController.h"
#include "fighters/enemies/Boss_Controller.h"
#include "fighters/enemies/Monter_Controller.h"
#include "foes/FoeFixture.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"

namespace {

// A stand-in fighter for the real battle: it stands still, jabs twice a second with a real hit
// area and never falls. The real orchestrator, enemies, boss, clips and physics do the rest.
class Jabbing_Player : public BattlePlayer, public FoeTarget {
 public:
  int blowsTaken = 0;
  void Start_Player_Set_Ablity() override {}
  void Add_Player_Summon_Arena() override {}
  FoeHitStats FoeReadHitStats() const override { return {120, 300, 1.5f, 2.0f, 3.0f, 10.0f, 2.0f}; }
  void Add_Dame_Player_Hit_Dame(int, std::int32_t, int) override { ++blowsTaken; }
  void Player_Incret_Enegy_Every_Attack(int) override {}
};

TEST(BattleWithFoesTest, AStoryLevelWithABossIsFoughtToTheWin) {
  FoeFixture f;
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
  Level_Controller::this_Level = 3;
  f.fx.engine().StartScene("Play");
  auto* gc = f.fx.scene().FindComponent<GameController>();
  ASSERT_NE(gc, nullptr);
  GameObject* player = gc->player_Obj;
  auto* me = player->AddComponent<Jabbing_Player>();
  GameObject* jab = f.fx.scene().CreateObject("Jab", player);
  jab->tag = "Player_At_1";
  jab->transform.localPosition = {1.0f, 1.2f, 0};
  jab->AddComponent<Collider2D>()->size = {1.4f, 1.0f};
  f.fx.engine().Tick();
  ASSERT_EQ(gc->start_Enemy_Object.size(), 6u);
  ASSERT_NE(gc->start_Enemy_Object[0]->GetComponent<Monter_Controller>(), nullptr);
  gc->isLost_Win = false;  // the entry has ended

  bool bossSeen = false;
  for (int t = 0; t < 60 * 600 && !gc->win_Lost_Game_Canvas->activeInHierarchy(); ++t) {
    jab->SetActive(t % 30 < 4);
    f.fx.engine().Tick();
    if (gc->boss_Object && gc->boss_Object->GetComponent<Boss_Controller>()) bossSeen = true;
    ASSERT_LE(gc->current_Enemy_Alive, 6);
    ASSERT_EQ(gc->current_Enemy_Alive, gc->current_Enemy_Spawm - gc->total_Enemy_Death);
  }
  EXPECT_TRUE(gc->win_Lost_Game_Canvas->activeInHierarchy());
  EXPECT_TRUE(gc->is_Win_Game);
  EXPECT_EQ(gc->total_Enemy_Death, 20);
  EXPECT_TRUE(bossSeen);
  EXPECT_GT(me->blowsTaken, 0);
  EXPECT_GT(gc->earn_Gold_Value, 0);
}

}  // namespace
