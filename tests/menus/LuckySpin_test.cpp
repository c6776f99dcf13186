// The lucky spin through the real "Menu" scene: what a spin pays is what the wheel shows under the
// pointer, free spins and video spins count where they should, and five video spins close the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/Profile_Store.h"
#include "scenes/GameSetup.h"
#include "services/Clock.h"
#include "services/KeyValueStore.h"
#include "services/Random.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

class MenuRun {
 public:
  MenuRun() : engine_(backend_, 1), store_(KeyValueStore::InMemory()) {
    engine_.SetStore(store_.get());
    RegisterGame(engine_);
    engine_.clock().SetFixed(Clock::ParseIso("2026-12-24T20:15:00+01:00")->unixSeconds, 3600);
    engine_.StartScene("Menu");
    engine_.Tick();
    hub_ = engine_.scene()->FindComponent<Z_Main_Menu_Ui_Controller>();
  }
  ~MenuRun() { Random::ClearScript(); }

  Z_Main_Menu_Ui_Controller& hub() { return *hub_; }
  Engine& engine() { return engine_; }
  bool Shown(const char* name) {
    GameObject* o = engine_.scene()->FindAnyByName(name);
    return o && o->activeInHierarchy();
  }
  // Runs the wheel until the result shows; false if it never does.
  bool SpinToResult() {
    for (int i = 0; i < 60 * 30; ++i) {
      engine_.Tick();
      if (Shown("spin_Rewards_1x_Image")) return true;
    }
    return false;
  }
  std::int32_t Balance(int currency) {
    return currency == 1 ? hub_->total_Gem : currency == 2 ? hub_->total_Ball : hub_->total_Gold;
  }

 private:
  HeadlessBackend backend_;
  Engine engine_;
  std::unique_ptr<KeyValueStore> store_;
  Z_Main_Menu_Ui_Controller* hub_ = nullptr;
};

}  // namespace

TEST(LuckySpin, EachSpinPaysTheSlotUnderThePointerAndCountsOnce) {
  MenuRun run;
  Z_Main_Menu_Ui_Controller& hub = run.hub();
  hub.Open_Spin_Canvas();
  ASSERT_TRUE(hub.is_Free_Spin) << "a fresh profile's first spin is free";

  // Two different draws, so two different stops: each must pay what its slot shows.
  const float draws[][2] = {{0.4f, 0.25f}, {0.7f, 0.1f}};
  for (int spin = 0; spin < 2; ++spin) {
    const bool free = spin == 0;
    Random::ScriptFloats({draws[spin][0], draws[spin][1]});
    if (free)
      hub.Spin_Begin_Active();
    else
      hub.Add_Reward_Video_Spin();
    EXPECT_TRUE(run.Shown("backGround_Lock")) << "no input while the wheel turns";
    ASSERT_TRUE(run.SpinToResult());
    EXPECT_FALSE(run.Shown("backGround_Lock"));
    EXPECT_EQ(run.Shown("bonus_Reward_End_Text_Object"), free);

    const float angle = hub.spin_Rotation_Object->transform.localRotation;
    const int slot = Z_Main_Menu_Ui_Controller::Slot_For_Angle(angle);
    ASSERT_EQ(hub.score_Spin_Rotation, slot) << angle;
    const auto reward = Z_Main_Menu_Ui_Controller::Spin_Reward_For(slot, free ? 20 : 4, 1);
    std::string shown = "+";
    shown += std::to_string(reward.amount);
    EXPECT_EQ(hub.spin_Rewards_1x_Text->text(), shown);
    const std::int32_t before = run.Balance(reward.currency);
    hub.End_Spin_Tap_To_Rewards();
    EXPECT_EQ(run.Balance(reward.currency), before + reward.amount);
    EXPECT_EQ(Profile_Store::GetInt(reward.currency == 1   ? "GEM"
                                    : reward.currency == 2 ? "BALL"
                                                           : "GOLD"),
              before + reward.amount);
    run.engine().Tick();
    EXPECT_FALSE(hub.is_Free_Spin) << "after a free spin the day's spins are video spins";
  }
  EXPECT_EQ(Profile_Store::GetInt("SPIN_VALUE"), 2);
  EXPECT_EQ(Profile_Store::GetInt("Q_SIGN_IN_EVERY_DAY"), 1) << "only the free spin is a sign-in";
  EXPECT_EQ(Profile_Store::GetInt("WATCH_VIDEO"), 1);
  EXPECT_EQ(Profile_Store::GetInt("SOLAN_WATCH_SPIN_PER_DAY"), 1);
  EXPECT_EQ(hub.solan_Watch_Spin_Text->text(), "1/5");
}

TEST(LuckySpin, FiveVideoSpinsCloseTheDayUntilTheFreeSpinIsDueAgain) {
  MenuRun run;
  Z_Main_Menu_Ui_Controller& hub = run.hub();
  hub.Open_Spin_Canvas();
  hub.Spin_Begin_Active();
  ASSERT_TRUE(run.SpinToResult());
  hub.End_Spin_Tap_To_Rewards();
  for (int video = 1; video <= 5; ++video) {
    run.engine().Tick();
    ASSERT_TRUE(run.Shown("spin_Watch_Video_Button")) << "video " << video;
    hub.Add_Reward_Video_Spin();
    ASSERT_TRUE(run.SpinToResult());
    hub.End_Spin_Tap_To_Rewards();
  }
  run.engine().Tick();
  EXPECT_FALSE(run.Shown("spin_Watch_Video_Button"));
  EXPECT_EQ(hub.solan_Watch_Spin_Text->text(), "5/5");
  // The next day at the same wall-clock time the free spin is back and the count starts over.
  run.engine().clock().Advance(86400);
  run.engine().Tick();
  EXPECT_TRUE(run.Shown("spin_Free_Button"));
  EXPECT_EQ(Profile_Store::GetInt("SOLAN_WATCH_SPIN_PER_DAY"), 0);
}

// The amounts are drawn upright while the wheel turns under them. At every angle each one must
// stay clear of the other amounts and of every slot's icon, and inside the wheel's rim.
TEST(LuckySpin, TheAmountsStayClearOfEachOtherAtEveryAngleOfTheWheel) {
  MenuRun run;
  Z_Main_Menu_Ui_Controller& hub = run.hub();
  hub.Open_Spin_Canvas();
  Scene& scene = *run.engine().scene();
  GameObject* wheel = hub.spin_Rotation_Object;
  const GameObject* rim = scene.FindAnyByName("spin_Wheel_Rim");
  ASSERT_TRUE(wheel && rim);
  const float rimRadius = rim->GetComponent<Image>()->size.x / 2;
  auto overlap = [](const Widget::Rect& a, const Widget::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  // The icons are discs: the nearest point of the box to the disc's centre must lie outside it.
  auto touchesDisc = [](const Widget::Rect& a, const Widget::Rect& disc) {
    const float cx = disc.x + disc.w / 2, cy = disc.y + disc.h / 2;
    const float nx = std::clamp(cx, a.x, a.x + a.w), ny = std::clamp(cy, a.y, a.y + a.h);
    return std::hypot(nx - cx, ny - cy) < disc.w / 2;
  };
  for (int step = 0; step < 720; ++step) {
    const float angle = static_cast<float>(step) * 0.5f;
    wheel->transform.localRotation = angle;
    const Vec3 c = wheel->position();
    for (std::size_t i = 0; i < 8; ++i) {
      const Widget::Rect a = hub.spin_Slot_Amount_Text[i]->CanvasRect();
      for (float x : {a.x, a.x + a.w})
        for (float y : {a.y, a.y + a.h})
          ASSERT_LE(std::hypot(x - c.x, y - c.y), rimRadius) << "amount " << i << " leaves the wheel at " << angle;
      for (std::size_t j = 0; j < 8; ++j) {
        ASSERT_FALSE(j != i && overlap(a, hub.spin_Slot_Amount_Text[j]->CanvasRect()))
            << "amounts " << i << " and " << j << " overlap at " << angle;
        ASSERT_FALSE(touchesDisc(a, hub.spin_Rewards_Sprite_Icon[j]->CanvasRect()))
            << "amount " << i << " runs into icon " << j << " at " << angle;
      }
    }
  }
}
