/*
 * Tests the hub controller's earn popups, balances, video request and player figure on a small
 * scene. The fixture wires the controller's fields by hand, and each test then calls its methods
 * and reads back texts, triggers, sounds and counters. Two tests also listen to the log, because a
 * missing video and the figure's comings and goings can be observed there. Where animation
 * matters, the engine is run for a stretch of time between the calls.
 */
#include "menus/Z_Main_Menu_Ui_Controller.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "animation/AnimationLibrary.h"
#include "animation/Animator.h"
#include "animation/Rig.h"
#include "audio/AudioModel.h"
#include "audio/AudioSource.h"
#include "core/Content.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "services/Log.h"
#include "ui/Text.h"

namespace {

// A hub with its real popup animations and three sounds, and nothing else.
class HubPopups : public ::testing::Test {
 protected:
  // The animation file has to be loaded first, since the popup animators built further down are
  // given a controller found in it by name.
  void SetUp() override {
    library_.LoadFiles({AssetsDir() + "/animation/menu.json"});
    AudioModel& audio = fx.engine().audio();
    coin = &audio.AddClip("coin", 0.3f, false);
    GameObject* o = fx.scene().CreateObject("hub");
    hub = o->AddComponent<Z_Main_Menu_Ui_Controller>();
    source = o->AddComponent<AudioSource>();
    // The position in this list matters: the tests expect the popups to play the third clip, the
    // coin.
    hub->menu_Audi_Clip = {&audio.AddClip("level_up", 0.5f, false), &audio.AddClip("click", 0.1f, false), coin};
    for (std::size_t i = 0; i < hub->earn_Text_1_Ani.size(); ++i) {
      GameObject* p = fx.scene().CreateObject("popup");
      GameObject* body = fx.scene().CreateObject("body", p);
      for (const char* icon : {"icon_Gem", "icon_Ball", "icon_Gold", "icon_Power"}) fx.scene().CreateObject(icon, body);
      body->SetActive(false);
      hub->earn_Text_1_Ani[i] = p->AddComponent<Animator>(*library_.FindController("Earn_Popup_1"));
      hub->earn_Text_1_Text[i] = fx.scene().CreateObject("text")->AddComponent<Text>();
    }
    hub->total_Gem_Text = fx.scene().CreateObject("gems")->AddComponent<Text>();
    hub->total_Ball_Text = fx.scene().CreateObject("balls")->AddComponent<Text>();
    hub->total_Gold_Text = fx.scene().CreateObject("gold")->AddComponent<Text>();
    for (std::size_t i = 0; i < hub->earn_Text_2_Text.size(); ++i)
      hub->earn_Text_2_Text[i] = fx.scene().CreateObject("text2")->AddComponent<Text>();
    for (std::size_t i = 0; i < hub->earn_Text_3_Text.size(); ++i)
      hub->earn_Text_3_Text[i] = fx.scene().CreateObject("text3")->AddComponent<Text>();
    fx.scene().FinishCreation();
  }
  EngineFixture fx;
  AnimationLibrary library_;
  Z_Main_Menu_Ui_Controller* hub = nullptr;
  AudioSource* source = nullptr;
  const AudioClip* coin = nullptr;
};

// Kind 9 has no trigger of its own, so none of the four may be set, yet the amount and the sound
// must still come.
TEST_F(HubPopups, AKindOutsideTheTableStillWritesTheAmountAndPlaysTheCoin) {
  hub->Set_Earn_Text_1_Value(9, 250);
  EXPECT_EQ(hub->earn_Text_1_Text[0]->text(), "+250");
  for (const char* t : {"Gem", "Ball", "Gold", "Power"}) EXPECT_FALSE(hub->earn_Text_1_Ani[0]->IsTriggerSet(t));
  EXPECT_EQ(source->lastPlayed(), coin);
  // The counter has moved to the next popup, which is why the following call lands in slot 1.
  // There 12345 is shown as 12.345 thousand rounded to two decimals.
  EXPECT_EQ(hub->score_Earn_Text_1, 1);

  hub->Set_Earn_Text_1_Value(4, 12345);
  EXPECT_TRUE(hub->earn_Text_1_Ani[1]->IsTriggerSet("Power"));
  EXPECT_EQ(hub->earn_Text_1_Text[1]->text(), "+12.35k");
}

// Each pair call fills two neighbouring texts and there are two such pairs, so the third call
// overwrites the +5 and +600 of the first. The triple pool works the same way with texts 0 to 2
// and 3 to 5, and its counter is back at 0 after two calls.
TEST_F(HubPopups, PairAndTriplePoolsAlternateTheirTextSlots) {
  hub->Set_Earn_Text_2_Value(1, 5, 600);
  hub->Set_Earn_Text_2_Value(3, 7, 8);
  hub->Set_Earn_Text_2_Value(2, 9, 10);
  EXPECT_EQ(hub->earn_Text_2_Text[0]->text(), "+9");
  EXPECT_EQ(hub->earn_Text_2_Text[1]->text(), "+10");
  EXPECT_EQ(hub->earn_Text_2_Text[2]->text(), "+7");
  EXPECT_EQ(hub->earn_Text_2_Text[3]->text(), "+8");
  hub->Set_Earn_Text_3_Value(1, 2, 3);
  hub->Set_Earn_Text_3_Value(4, 5, 6);
  EXPECT_EQ(hub->earn_Text_3_Text[2]->text(), "+3");
  EXPECT_EQ(hub->earn_Text_3_Text[5]->text(), "+6");
  EXPECT_EQ(hub->score_Earn_Text_3, 0);
  // Three pair calls and two triple calls, with one sound for each call and not for each text.
  EXPECT_EQ(source->playCount(), 5);
}

TEST_F(HubPopups, BalancesStopAtTheTopAndAVideoWithoutADriverIsSaidSo) {
  hub->total_Gem = 2147483000;
  // The plain sum, 2147484000, would be 353 past the 32-bit limit, so the balance must stop at
  // 2147483647.
  hub->Change_Gem(1000);
  EXPECT_EQ(hub->total_Gem, 2147483647);
  EXPECT_EQ(hub->total_Gem_Text->text(), "2.15b");
  // Spending counts from the capped balance: 2147483647 - 147483647 = 2000000000. What was cut off
  // at the top is not remembered.
  hub->Change_Gem(-147483647);
  EXPECT_EQ(hub->total_Gem, 2000000000);

  std::string said;
  Log::SetSink([&](std::string_view l) { said = std::string(l); });
  hub->Watch_Video();
  // The sink writes to a local string by reference, so it has to be taken out before the test
  // ends.
  Log::SetSink({});
  EXPECT_NE(said.find("no video is ready"), std::string::npos);
}

TEST_F(HubPopups, TheFigureComesInOnEveryOpeningAndRunsOffOnceOnTheWayHome) {
  GameObject* figure = fx.scene().CreateObject("player_Ui");
  GameObject* rig = fx.scene().CreateObject("player_Ui_Rig", figure);
  RigLibrary& rigs = RigLibrary::Get();
  Rig::Build(*rig, *rigs.FindRig("fighter"), *rigs.FindSkin("tranform_Colth_1"), "Characters", 0);
  hub->player_Ui_Ani = figure->AddComponent<Animator>(*library_.FindController("Player_UI"));
  hub->backGround_Lock = fx.scene().CreateObject("lock");
  fx.scene().FinishCreation();
  fx.engine().RunTicks(1);  // the hub starts at home
  int comings = 0, goings = 0;
  Log::SetSink([&](std::string_view l) {
    // Each comparison adds 1 when the line matches and 0 otherwise, so these count whole log lines
    // with exactly this text.
    comings += l == "Open animation player UI";
    goings += l == "End animation player UI";
  });
  hub->Open_Upgrade_Canvas();
  fx.engine().RunSeconds(1);
  // Opening a canvas while one is already open must bring the figure in again, hence two comings
  // against a single going.
  hub->Open_Upgrade_Canvas();
  fx.engine().RunSeconds(0.1);
  EXPECT_TRUE(hub->player_Ui_Ani->IsInState("Idle"));
  hub->End_All_Canvas();
  hub->End_All_Canvas();  // home again while already home: the figure is gone already
  fx.engine().RunSeconds(2);
  Log::SetSink({});
  EXPECT_EQ(comings, 2);
  EXPECT_EQ(goings, 1);
  // Nothing left pending sends it back in by itself.
  EXPECT_TRUE(hub->player_Ui_Ani->IsInState("Away"));
  EXPECT_FALSE(hub->player_Ui_Ani->IsTriggerSet("C_UI_Idle"));
  EXPECT_FALSE(hub->backGround_Lock->activeSelf());
}

}  // namespace
