/*
 * Runs the real Play scene with its own GameController and foes, while a Jabbing_Player installed
 * on the player object does the fighting. Mode and level are static and must be chosen before
 * StartScene; clearing isLost_Win then opens the fight without waiting for the entry. One test
 * plays a level through to its result and checks the enemy counters on every tick. The other
 * forces a foe into its hurt state and compares the JSON from DumpBattle with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleDump.h"
#include "battle/GameController.h"
#include "fighters/enemies/Boss_Controller.h"
#include "fighters/enemies/Monter_Controller.h"
#include "fighters/player/BattlePlayer.h"
#include "foes/FoeFixture.h"
#include "foes/JabbingPlayer.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "physics/Collider2D.h"

namespace {

TEST(BattleWithFoesTest, AStoryLevelWithABossIsFoughtToTheWin) {
  FoeFixture f;
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
  Level_Controller::this_Level = 3;
  f.fx.engine().StartScene("Play");
  auto* gc = f.fx.scene().FindComponent<GameController>();
  ASSERT_NE(gc, nullptr);
  GameObject* player = gc->player_Obj;
  auto* me = Jabbing_Player::Install(player);
  f.fx.engine().Tick();
  ASSERT_EQ(gc->start_Enemy_Object.size(), 6u);
  ASSERT_NE(gc->start_Enemy_Object[0]->GetComponent<Monter_Controller>(), nullptr);
  gc->isLost_Win = false;  // the entry has ended

  bool bossSeen = false;
  // The cap is 36000 ticks, ten minutes of play at 60 per second; a battle that stalls ends the
  // loop and fails on the result canvas below.
  for (int t = 0; t < 60 * 600 && !gc->win_Lost_Game_Canvas->activeInHierarchy(); ++t) {
    f.fx.engine().Tick();
    // Noted during the fight, because a boss is destroyed once it has died and could not be found
    // after the win.
    if (gc->boss_Object && gc->boss_Object->GetComponent<Boss_Controller>()) bossSeen = true;
    ASSERT_LE(gc->current_Enemy_Alive, 6);
    // The three counters must agree after every tick: with 8 spawned and 5 dead, 3 are alive. A
    // death counted twice or a missed spawn stops the test on the tick where it happens.
    ASSERT_EQ(gc->current_Enemy_Alive, gc->current_Enemy_Spawm - gc->total_Enemy_Death);
  }
  EXPECT_TRUE(gc->win_Lost_Game_Canvas->activeInHierarchy());
  EXPECT_TRUE(gc->is_Win_Game);
  EXPECT_EQ(gc->total_Enemy_Death, 20);
  EXPECT_TRUE(bossSeen);
  EXPECT_GT(me->blowsTaken, 0);
  EXPECT_GT(gc->earn_Gold_Value, 0);
}

// The battle dump shows what each foe is doing: its animation state and the flags that hold its
// decisions, so a script can see a foe that stands frozen.
TEST(BattleWithFoesTest, TheDumpShowsEachFoesStateAndFlags) {
  FoeFixture f;
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
  Level_Controller::this_Level = 1;
  f.fx.engine().StartScene("Play");
  auto* gc = f.fx.scene().FindComponent<GameController>();
  ASSERT_NE(gc, nullptr);
  Jabbing_Player::Install(gc->player_Obj);
  f.fx.engine().Tick();
  gc->isLost_Win = false;
  // Waits up to five seconds for the first spawn, since the foe picked below has to be in play to
  // appear as such in the dump.
  for (int t = 0; t < 60 * 5 && gc->current_Enemy_Alive == 0; ++t) f.fx.engine().Tick();
  ASSERT_GT(gc->current_Enemy_Alive, 0);
  auto* m = gc->da_Spawm_Enemy_Object[0]->GetComponent<Monter_Controller>();
  // Forces the reaction directly, with no blow or roll involved; the tick after it lets the
  // animator enter the hurt clip before the dump is taken.
  m->Set_Hurt_Enemy();
  f.fx.engine().Tick();
  const nlohmann::json b = DumpBattle(*gc);
  bool seen = false;
  for (const auto& e : b.at("enemies")) {
    if (e.at("state") != "in_play") continue;
    ASSERT_TRUE(e.at("animation_State").is_string());
    for (const char* flag : {"isEnemy_Hurt", "isAttack", "isEnd_Attack", "is_Enemy_Skill", "is_Defen", "isEnemy_Death"})
      EXPECT_TRUE(e.at(flag).is_boolean()) << flag;
    // The foe is recognised by its x position, as the dump is read here without any object
    // identity.
    if (std::abs(e.at("x").get<double>() - m->gameObject->position().x) < 1e-4) {
      seen = true;
      EXPECT_EQ(e.at("isEnemy_Hurt"), true);
      // A reeling foe also has isAttack set, which holds back its own decisions until the reaction
      // is over.
      EXPECT_EQ(e.at("isAttack"), true);
      EXPECT_EQ(e.at("animation_State").get<std::string>().rfind("Hurt_", 0), 0u) << e.dump();
    }
  }
  // Without this the test would pass even if no entry matched and the checks inside the loop never
  // ran.
  EXPECT_TRUE(seen);
}

}  // namespace
