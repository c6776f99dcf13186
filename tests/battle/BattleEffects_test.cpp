// Coins, damage numbers, hit flashes, the camera and the scrolling backdrop.
#include <gtest/gtest.h>

#include <sstream>

#include "animation/Animator.h"
#include "app/ScenarioRunner.h"
#include "battle/BG_UI.h"
#include "battle/BackGound_Controller.h"
#include "battle/BattleHarness.h"
#include "battle/E_Ui_Hp.h"
#include "battle/Gold_Gem_Drop_Controller.h"
#include "core/Time.h"
#include "menus/UI_Button.h"
#include "render/SpriteRenderer.h"
#include "services/Random.h"
#include "ui/Text.h"

namespace {

// Starts a battle through BattleHarness, calls the controller's effect methods directly and reads
// the objects they set up. Coins, damage numbers and hit flashes are handed out from fixed rings
// whose index goes back to 0 after the last slot. Random draws are scripted where a test needs an
// exact outcome. Time moves through Ticks and Seconds, with 60 ticks to the second, and effects
// that go through an Animator show one tick after the call.
constexpr int kStory = 1, kInfinity = 2;

TEST(BattleLoot, CoinsFlyToTheirCounterAndPayTheValueInForceOnArrival) {
  BattleHarness h;
  h.Start(kStory, 1);
  GameController& gc = h.gc();
  GameObject* victim = h.Object("player_Obj");
  gc.gold_Per_Enemy = 65;
  gc.ball_Per_Enemy = 12;

  // The scripted number decides the kind of coin: 1 makes a ball, and the 3 here makes gold.
  Random::ScriptInts({3});  // gold
  gc.Set_Spawn_Gold_Ball(1, victim);
  GameObject* coin = gc.gold_Ball_Icon_Obj[0];
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(coin->GetComponent<SpriteRenderer>()->sprite, "coin");
  EXPECT_EQ(gc.score_Spawn_Coin, 1);
  gc.gold_Per_Enemy = 70;  // the value changes while the coin flies
  h.Seconds(2);
  // Landing switches the coin off, which frees its slot for a later turn of the ring, and only
  // then is the value added, so 70 is paid and not 65.
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(gc.earn_Gold_Value, 70);
  EXPECT_EQ(gc.earn_Gold_Text[0]->text(), "70");
  EXPECT_EQ(gc.gold_Drop_Effect_Ani_Score, 1);

  Random::ScriptInts({1});  // a ball
  gc.Set_Spawn_Gold_Ball(1, victim);
  EXPECT_EQ(gc.gold_Ball_Icon_Obj[1]->GetComponent<SpriteRenderer>()->sprite, "ball");
  h.Seconds(2);
  EXPECT_EQ(gc.earn_Ball_Value, 12);
  EXPECT_EQ(gc.earn_Ball_Text[0]->text(), "12");
  EXPECT_EQ(gc.gold_Drop_Effect_Ani_Score, 0) << "pickups alternate the effect, gold and balls alike";

  // An unknown kind takes no slot: the index stays at 2, where the gold coin and the ball left it.
  gc.Set_Spawn_Gold_Ball(3, victim);  // not a drop kind
  EXPECT_EQ(gc.score_Spawn_Coin, 2);

  // The ring has 15 coins, so 14 is the last slot and handing it out brings the index back to 0.
  gc.score_Spawn_Coin = 14;
  gc.Set_Spawn_Gold_Ball(1, victim);
  EXPECT_EQ(gc.score_Spawn_Coin, 0) << "the ring index wraps";
}

TEST(BattleLoot, AboutFourCoinsInFiveAreGold) {
  BattleHarness h;
  h.Start(kStory, 1);
  GameController& gc = h.gc();
  int gold = 0;
  for (int i = 0; i < 2000; ++i) {
    gc.Set_Spawn_Gold_Ball(1, h.Object("player_Obj"));
    if (gc.random_Spawn_Coin != 1) ++gold;
  }
  // One draw in five gives a ball. Over 2000 draws the share of gold has a standard deviation of
  // about 0.009, so a margin of 0.03 leaves room for chance but not for a different ratio.
  EXPECT_NEAR(gold / 2000.0, 0.8, 0.03);
}

TEST(BattleLoot, ARingDropLeavesOneCoinAfterAnotherAndSkipsAMissingKind) {
  BattleHarness h;
  h.Start(3, 1, {{"ARENA", 1}});
  GameController& gc = h.gc();
  // A ring drop draws once for each of its 15 coins. Without a 1 among the draws the count of
  // balls is 0, and dividing the ball reward by it has to be left out.
  Random::ScriptInts({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});  // all gold
  gc.ball_Per_Enemy = 7;
  gc.Set_Spawn_Gold_Or_Ball_Per_Enemy(2, h.Object("player_Obj"));
  EXPECT_EQ(gc.gold_Per_Enemy, 66);  // int(1000 / 15)
  EXPECT_EQ(gc.ball_Per_Enemy, 7) << "no ball coin: no division for balls";
  EXPECT_EQ(gc.score_Spawn_Coin, 0);
  for (std::size_t i = 0; i < 15; ++i)
    EXPECT_FLOAT_EQ(gc.gold_Ball_Icon_Code[i]->time_Need_Run, 0.05f * static_cast<float>(i + 1));
  h.Seconds(3);
  // 15 coins of 66 make 990; the 10 gold cut off by the division are not paid.
  EXPECT_EQ(gc.earn_Gold_Value, 15 * 66) << "the coins add up to at most the reward";
}

TEST(BattleNumbers, RingsHandOutInTurnAndLaterNumbersDrawOnTop) {
  BattleHarness h;
  h.Start(kStory, 1);
  GameController& gc = h.gc();
  GameObject* target = h.Object("player_Obj");
  const std::size_t ring = gc.hp_Enemy_Ui_Object.size();
  // One full turn brings the slot index back to 0, while the sorting order runs on from 200 by one
  // for each number.
  for (std::size_t i = 0; i < ring; ++i) gc.Add_Hp_Ui_Enemy(target, 57, 0, 1);
  EXPECT_EQ(gc.score_Hp_E_Ui, 0);
  EXPECT_EQ(gc.hp_E_Ui_spotinglayer, 200 + static_cast<int>(ring));
  EXPECT_EQ(gc.hp_E_Ui_Controll[0]->number_Render[0]->sortingOrder, 200);
  EXPECT_EQ(gc.hp_E_Ui_Controll[1]->number_Render[0]->sortingOrder, 201);
  const Vec3 p = gc.hp_Enemy_Ui_Object[0]->position();
  // Numbers are scattered around the target by up to 0.2 sideways and 1 up or down; the small
  // extra allows for float rounding.
  EXPECT_LE(std::abs(p.x - target->position().x), 0.2f + 1e-5f);
  EXPECT_LE(std::abs(p.y - target->position().y), 1.0f + 1e-5f);
  h.Ticks(1);
  EXPECT_TRUE(gc.hp_Enemy_Ui_Object[0]->GetComponent<Animator>()->IsInState("Chuc"));
  h.Seconds(1);
  EXPECT_TRUE(gc.hp_Enemy_Ui_Object[0]->GetComponent<Animator>()->IsInState("Idle")) << "the end event idles it";
  // A block or dodge label takes the running order too, so it draws above the numbers before it.
  gc.Add_Hp_Ui_Enemy(target, 57, 0, 2);
  gc.Add_Hp_Ui_Enemy(target, 57, 0, 3);
  // The two labels reuse slots 0 and 1 but take the next two orders after the full turn, 200 +
  // ring and one more.
  const int labelOrder = 200 + static_cast<int>(ring);
  EXPECT_EQ(gc.hp_Enemy_Ui_Object[0]->FindDescendant("block_Label")->GetComponent<SpriteRenderer>()->sortingOrder,
            labelOrder);
  EXPECT_EQ(gc.hp_Enemy_Ui_Object[1]->FindDescendant("dodge_Label")->GetComponent<SpriteRenderer>()->sortingOrder,
            labelOrder + 1);

  // The first scripted float is the sideways offset, and the scripted angle of -90 ends up as a
  // rotation of 90.
  Random::ScriptFloats({0.1f, -0.25f});
  Random::ScriptInts({-90});
  gc.Add_Hit_Effect_Animation(target, 2);
  GameObject* flash = gc.hit_Effect_Object[0];
  EXPECT_FLOAT_EQ(flash->transform.localRotation, 90.0f);
  EXPECT_FLOAT_EQ(flash->position().x, target->position().x + 0.1f);
  h.Ticks(1);
  EXPECT_TRUE(flash->GetComponent<Animator>()->IsInState("Block"));
  // Puts the index on the last slot so that a single flash shows the wrap.
  gc.score_Hit_Effect = static_cast<int>(gc.hit_Effect_Object.size()) - 1;
  gc.Add_Hit_Effect_Animation(target, 1);
  EXPECT_EQ(gc.score_Hit_Effect, 0);
}

TEST(BattleCamera, FollowsFourAheadAndStandsWhileHalted) {
  BattleHarness h;
  h.Start(kStory, 1);
  GameObject* cam = h.Object("Main_Camera");
  GameObject* player = h.Object("player_Obj");
  // The player's height of 3 must not reach the camera: only x is followed, 7 + 4 = 11, while y
  // stays 0 and z stays -10.
  player->SetPosition({7, 3, 0});
  h.Ticks(1);
  EXPECT_FLOAT_EQ(cam->position().x, 4) << "halted during the entry";
  h.EndEntry();
  h.Ticks(1);
  EXPECT_FLOAT_EQ(cam->position().x, 11);
  EXPECT_FLOAT_EQ(cam->position().y, 0);
  EXPECT_FLOAT_EQ(cam->position().z, -10);
  h.gc().Pause_Game();
  // A camera that still followed would go to -16; staying at 11 shows that a pause holds it.
  player->SetPosition({-20, 0, 0});
  h.Ticks(5);
  EXPECT_FLOAT_EQ(cam->position().x, 11);
}

TEST(BattleBackdrop, PanelsLeapfrogBothWaysAndTheStripWraps) {
  BattleHarness h;
  h.Start(kStory, 1);
  GameObject* player = h.Object("player_Obj");
  GameObject* panel = h.Object("backGround_Sprite_RenDer[0]");
  const float x0 = panel->position().x;  // -28.53
  // With the player 32 past it, the panel jumps ahead by 85.59, three times 28.53, from -28.53 to
  // 57.06.
  player->SetPosition({x0 + 32, 0, 0});
  h.Ticks(1);
  EXPECT_FLOAT_EQ(panel->position().x, x0 + 85.59f);
  // The player now stands 62 behind the panel's new place, which sends it back by the same 85.59.
  player->SetPosition({x0 + 85.59f - 62, 0, 0});
  h.Ticks(1);
  EXPECT_FLOAT_EQ(panel->position().x, x0) << "a panel 62 ahead moves back: running left pulls them along";

  GameObject* strip = h.Object("bg_Strip");
  auto* scroll = strip->GetComponent<BG_UI>();
  // The strip moves left, so this is one unit beyond its end. The tick moves it a further 5/60 and
  // then adds 96, keeping the overshoot, so the picture does not jump.
  strip->transform.localPosition.x = scroll->pos_End - 1;
  h.Ticks(1);
  EXPECT_NEAR(strip->transform.localPosition.x, scroll->pos_End - 1 - 5.0f / 60 + 96, 1e-4);
  const float before = strip->transform.localPosition.x;
  h.Ticks(60);
  EXPECT_NEAR(strip->transform.localPosition.x, before - 5, 1e-3);
}

TEST(BattleNavigation, ResultButtonsReloadGoHomeOrBack) {
  BattleHarness h;
  h.Start(kStory, 1);
  // A new scene may reuse the old one's memory, so the old one is told apart by an object of its own.
  h.engine().scene()->CreateObject("only_in_the_first_battle");
  // The button only asks for the load; the scene changes on the next tick.
  h.Object("UI_Button")->GetComponent<UI_Button>()->PlayAgain();
  h.Ticks(1);
  EXPECT_EQ(h.engine().scene()->Find("only_in_the_first_battle"), nullptr);
  EXPECT_EQ(h.engine().scene()->name(), "Play");

  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 7;  // no such mode: nothing happens
  h.Object("UI_Button")->GetComponent<UI_Button>()->Next_Level_When_Play_Game();
  EXPECT_FALSE(h.engine().scenes().HasPendingLoad());

  // The load has to go through even while the game's time stands still.
  Time::timeScale = 0;
  h.Object("UI_Button")->GetComponent<UI_Button>()->ReturnHome();
  h.Ticks(1);
  EXPECT_EQ(h.engine().scene()->name(), "Menu");
}

TEST(BattleScript, DumpAndExpectBattleNumbers) {
  BattleHarness h;
  h.Start(kInfinity, 1, {{"LEVEL_INFINITY", 16}});
  std::istringstream script(
      "expect battle choose_Level_Game 16\n"
      "expect battle isLost_Win true\n"
      "expect battle total_Enemy_Need_Spawned 10\n"
      "expect battle enemy_Dame 290\n"
      "expect battle x_Enemy_Health 1.5\n"
      "dump battle\n"
      "expect battle enemy_Dame 291\n");
  std::ostringstream out, err;
  ScenarioRunner runner(h.engine(), out, err);
  EXPECT_EQ(runner.Run(script), 1) << err.str();
  EXPECT_NE(err.str().find("script:7: expected battle enemy_Dame = 291, found 290"), std::string::npos) << err.str();
  const auto line = nlohmann::json::parse(out.str().substr(0, out.str().find('\n')));
  const auto& b = line.at("battle");
  ASSERT_EQ(b.at("enemies").size(), 6u);
  EXPECT_EQ(b.at("enemies")[0].at("state"), "waiting");
  // Members not yet sent in wait at x 100, and without a boss the entry is null.
  EXPECT_EQ(b.at("enemies")[0].at("x"), 100);
  EXPECT_TRUE(b.at("boss").is_null());
}

}  // namespace
