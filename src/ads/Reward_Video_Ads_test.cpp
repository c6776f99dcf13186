/*
 * Drives the real Menu scene through a fake ad service, so the tests fire the ad's events
 * themselves and choose their order. VideoHub sets up the engine, an in-memory store and the fake,
 * and gives access to the hub, the shop and the video driver. A test leaves a code in
 * score_Video_Watch, directly or through a shop request, and fires events at the ad; payouts are
 * then read from the store, the hub's balances and the log. The code is process-wide, so it
 * outlives a VideoHub until the next hub start clears it.
 */
#include "ads/Reward_Video_Ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeAdService.h"
#include "ads/Video_Ads.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "services/Log.h"
#include "shop/Shop_Controller.h"

namespace {

// A stand-in for the boost panel, paid as the panel is.
struct BoostPayer : Component, VideoRewardPayer {
  std::vector<int> codes;
  bool Pays_Video_Reward(int code) const override { return code >= 4 && code <= 6; }
  void Pay_Video_Reward(int code) override {
    // The shared code is still set while the payer runs, because Check_Video_Reward does not clear
    // it.
    EXPECT_EQ(code, Z_Main_Menu_Ui_Controller::score_Video_Watch);
    codes.push_back(code);
  }
};

// The real "Menu" scene on a headless engine, with an ad service the test drives.
class VideoHub {
 public:
  // The store and the ad service go in before the scene starts, because the driver requests its
  // first ad from its own Start. The log sink comes last, which keeps the lines of the start-up
  // out of logs.
  explicit VideoHub(int storyLevel = 10)
      : storyLevel_(storyLevel), engine_(backend_, 1), store_(KeyValueStore::InMemory()) {
    engine_.SetStore(store_.get());
    auto fake = std::make_unique<FakeAdService>();
    ads = fake.get();
    engine_.SetAdService(std::move(fake));
    RegisterGame(engine_);
    engine_.StartScene("Menu");
    engine_.Tick();
    Find();
    Log::SetSink([this](std::string_view line) { logs.emplace_back(line); });
  }
  ~VideoHub() { Log::SetSink({}); }

  // Has to run again after a scene load, since these pointers belong to the components of the
  // scene that was current.
  void Find() {
    Scene& s = *engine_.scene();
    hub = s.FindComponent<Z_Main_Menu_Ui_Controller>();
    shop = s.FindComponent<Shop_Controller>();
    video = s.FindComponent<Video_Ads>();
    // The shop's gold follows the story level the hub hands it.
    shop->Start_Shop_Code(storyLevel_);
  }
  // The newest ad, loaded.
  AdId Ready() {
    const AdId ad = ads->Latest();
    ads->Fire(ad, AdEvent::Loaded);
    return ad;
  }
  // A key that was never stored reads as 0, so balances can be compared without checking that they
  // exist.
  std::int32_t Stored(const char* key) { return store_->GetInt(key).value_or(0); }

  Engine& engine() { return engine_; }

  FakeAdService* ads = nullptr;
  Z_Main_Menu_Ui_Controller* hub = nullptr;
  Shop_Controller* shop = nullptr;
  Video_Ads* video = nullptr;
  std::vector<std::string> logs;

 private:
  int storyLevel_;
  HeadlessBackend backend_;
  Engine engine_;
  std::unique_ptr<KeyValueStore> store_;
};

AdEventArgs Reward(double amount, const char* type) {
  AdEventArgs a;
  a.amount = amount;
  a.type = type;
  return a;
}

}  // namespace

TEST(VideoReward, EachCodePaysItsOwnRequesterWhateverTheServiceSaysTheRewardIs) {
  struct Case {
    int code;
    std::int32_t gems, gold, watched;
    int spins;  // video spins counted today
    std::vector<int> boosts;
  } cases[] = {
      {-1, 0, 0, 0, 0, {}}, {0, 0, 0, 0, 0, {}},  {1, 0, 0, 1, 1, {}},  {2, 200, 0, 1, 0, {}}, {3, 0, 1500, 1, 0, {}},
      {4, 0, 0, 0, 0, {4}}, {5, 0, 0, 0, 0, {5}}, {6, 0, 0, 0, 0, {6}}, {7, 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    VideoHub h(10);
    const std::int32_t spins = h.Stored("SOLAN_WATCH_SPIN_PER_DAY");
    // The stand-in comes first on the object, so the payout reaches it, not the panel.
    auto* boost = h.hub->gameObject->AddComponent<BoostPayer>();
    h.hub->gameObject->AddComponent<Boost_Buff_Controller>();
    const std::int32_t gems = h.Stored("GEM"), gold = h.Stored("GOLD");
    const AdId ad = h.Ready();
    // Set only now, because the hub's start resets the code to 0.
    Z_Main_Menu_Ui_Controller::score_Video_Watch = c.code;
    h.video->Show_Video_Ads();
    ASSERT_EQ(h.ads->ads[ad].shows, 1);
    // The service claims 999 gems whatever the code, and that reaches only the log line: code 3
    // still pays 1500 gold and no gems.
    h.ads->Fire(ad, AdEvent::EarnedReward, Reward(999, "gems"));
    EXPECT_EQ(h.Stored("GEM") - gems, c.gems);
    EXPECT_EQ(h.Stored("GOLD") - gold, c.gold);
    EXPECT_EQ(h.hub->total_Gem, gems + c.gems) << "the hub's balance is the one paid";
    EXPECT_EQ(h.hub->total_Gold, gold + c.gold);
    EXPECT_EQ(h.Stored("WATCH_VIDEO"), c.watched);
    EXPECT_EQ(h.Stored("SOLAN_WATCH_SPIN_PER_DAY") - spins, c.spins) << "code 1 turns the wheel once";
    EXPECT_EQ(boost->codes, c.boosts);
    EXPECT_EQ(Z_Main_Menu_Ui_Controller::score_Video_Watch, c.code) << "a payout keeps the code";
    EXPECT_EQ(h.logs.back(), "HandleRewardedAdRewarded event received for 999 gems");
  }
}

TEST(VideoReward, APressWithNoVideoReadyOnlyLoadsAndTheLastRequestDecidesThePayout) {
  VideoHub h(10);
  const AdId ad = h.ads->Latest();
  ASSERT_EQ(h.ads->ads[ad].loads, 1) << "the driver loads its first ad when the scene starts";
  const std::int32_t gems = h.Stored("GEM"), gold = h.Stored("GOLD");

  // Loaded has not been fired yet, so the driver loads again instead of showing: loads goes from 1
  // to 2 while code 2 stays pending.
  h.shop->Watch_Video_To_Get_Gem();
  EXPECT_EQ(h.ads->ads[ad].loads, 2) << "the same ad object is asked to load again";
  EXPECT_EQ(h.ads->ads[ad].shows, 0);
  EXPECT_EQ(Z_Main_Menu_Ui_Controller::score_Video_Watch, 2);

  h.ads->Fire(ad, AdEvent::Loaded);
  // This request overwrites code 2 with 3 before the reward arrives, so the one video pays gold
  // and no gems.
  h.shop->Watch_Video_To_Get_Gold();
  EXPECT_EQ(h.ads->ads[ad].shows, 1);
  h.ads->Fire(ad, AdEvent::Opening);
  h.ads->Fire(ad, AdEvent::EarnedReward, Reward(1, "reward"));
  h.ads->Fire(ad, AdEvent::Closed);
  EXPECT_EQ(h.Stored("GEM"), gems);
  EXPECT_EQ(h.Stored("GOLD"), gold + 1500);
  EXPECT_EQ(h.Stored("WATCH_VIDEO"), 1);
  EXPECT_EQ(h.logs,
            (std::vector<std::string>{"HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
                                      "HandleRewardedAdRewarded event received for 1 reward"}));
  // Closed wrote no log line; its handler only called Load_Video_Ads, which put a new AdObject in
  // place of the old one.
  const AdId next = h.ads->Latest();
  EXPECT_NE(next, ad) << "a closed video is replaced by a fresh ad";
  EXPECT_EQ(h.ads->ads[next].loads, 1);
  EXPECT_TRUE(h.ads->ads[ad].destroyed) << "the old ad is dropped";
}

// Payment hangs on EarnedReward alone: code 2 is pending and the video opens, yet Closed just
// fetches the next ad.
TEST(VideoReward, AVideoClosedBeforeItsRewardPaysNothing) {
  VideoHub h;
  const AdId ad = h.Ready();
  const std::int32_t gems = h.Stored("GEM");
  h.shop->Watch_Video_To_Get_Gem();
  h.ads->Fire(ad, AdEvent::Opening);
  h.ads->Fire(ad, AdEvent::Closed);
  EXPECT_EQ(h.Stored("GEM"), gems);
  EXPECT_EQ(h.Stored("WATCH_VIDEO"), 0);
  EXPECT_NE(h.ads->Latest(), ad);
}

TEST(VideoReward, AfterRemoveVideoAdsEventsNoEventOfThatAdReachesTheDriver) {
  VideoHub h;
  const AdId ad = h.Ready();
  // Ready fired Loaded, whose line would otherwise break the check for an empty log.
  h.logs.clear();
  const std::int32_t gems = h.Stored("GEM");
  // A payable code is pending, so an unchanged balance shows that the reward handler is gone, not
  // that there was nothing to pay.
  Z_Main_Menu_Ui_Controller::score_Video_Watch = 2;
  h.video->Remove_Video_Ads_Events();
  for (AdEvent e : {AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening, AdEvent::FailedToShow,
                    AdEvent::EarnedReward, AdEvent::Closed})
    h.ads->Fire(ad, e, Reward(1, "reward"));
  EXPECT_TRUE(h.logs.empty());
  EXPECT_EQ(h.Stored("GEM"), gems);
  EXPECT_EQ(h.ads->Latest(), ad) << "the closed handler did not run either";
  h.video->Load_Video_Ads();
  h.ads->Fire(h.ads->Latest(), AdEvent::FailedToLoad, [] {
    AdEventArgs a;
    a.message = "No fill";
    return a;
  }());
  EXPECT_EQ(h.logs, (std::vector<std::string>{"HandleRewardedAdFailedToLoad event received with message: No fill"}))
      << "a new ad gets all six handlers again";
}

TEST(VideoReward, EveryHubStartClearsThePendingCode) {
  VideoHub h;
  Z_Main_Menu_Ui_Controller::score_Video_Watch = 2;
  h.engine().scenes().LoadScene("Menu");
  h.engine().Tick();
  h.engine().Tick();
  h.Find();
  EXPECT_EQ(Z_Main_Menu_Ui_Controller::score_Video_Watch, 0);
  const std::int32_t gems = h.Stored("GEM");
  const AdId ad = h.Ready();
  // The ad does show here; it is Check_Video_Reward that returns at code 0, before it looks for a
  // payer.
  h.video->Show_Video_Ads();
  h.ads->Fire(ad, AdEvent::EarnedReward, Reward(1, "reward"));
  EXPECT_EQ(h.Stored("GEM"), gems) << "a reward with no request pending pays nothing";
}
