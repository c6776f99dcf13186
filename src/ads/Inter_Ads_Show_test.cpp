/*
 * Plays story battles on the headless harness with the local ad provider and follows the
 * interstitial from its request to its destruction. LogCapture collects the lines the ad's
 * handlers write, and EndBattle forces a result with a scripted draw. The tests then look at what
 * is on screen, the covered input, the music's ducking and the state of the ad object. For an ad
 * to appear, it must have loaded before the battle ends and the draw must be 2.
 */
#include "ads/Inter_Ads_Show.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AdsScript.h"
#include "audio/AudioModel.h"
#include "audio/AudioSource.h"
#include "battle/BattleHarness.h"
#include "engine/AdOverlay.h"
#include "services/LocalAdProvider.h"
#include "services/Log.h"
#include "ui/InputMap.h"
#include "ui/UiWidgets.h"

namespace {

constexpr int kStory = 1;

// The sink lambda holds this, so the destructor puts an empty sink in its place before lines goes
// away. Saw compares whole lines, not parts of them.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    Log::SetSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~LogCapture() { Log::SetSink({}); }
  bool Saw(const std::string& line) const {
    for (auto& l : lines)
      if (l == line) return true;
    return false;
  }
};

// A story battle on the real local provider, ended by hand with a chosen draw.
void EndBattle(BattleHarness& h, bool won, int draw) {
  h.gc().is_Win_Game = won;
  h.gc().isLost_Win = true;
  // Scripted right before CheckWin, so that no earlier draw of the battle can take the value.
  Random::ScriptInts({draw});
  h.gc().CheckWin();
  ASSERT_EQ(Random::ScriptedLeft(), 0u) << "the draw is the result step's last";
}

}  // namespace

TEST(Interstitial, RequestedAtTheBattlesStartWithItsParametersAndShownOnlyOnADrawOfTwo) {
  struct Case {
    const char* what;
    bool won;
    int draw;
    bool shown;
  } cases[] = {{"win, 2", true, 2, true},
               {"win, 1", true, 1, false},
               {"loss, 2", false, 2, true},
               {"loss, 1", false, 1, false},
               {"loss, 3", false, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    BattleHarness h;
    h.Start(kStory, 1);
    LocalAdProvider& ads = *h.engine().localAds();
    ASSERT_NE(ads.lastRequest(), nullptr);
    const AdRequest& r = ads.lastRequest()->request;
    EXPECT_EQ(ads.lastRequest()->format, AdFormat::Interstitial);
    EXPECT_EQ(r.testDevices, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(r.gender, AdRequest::Gender::Male);
    EXPECT_EQ(r.childDirected, 0);
    EXPECT_EQ(r.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
    // Two seconds are enough for the local provider to finish loading; the half second in the next
    // test is not.
    h.Seconds(2);
    auto* inter = h.gc().gameObject->GetComponent<Inter_Ads_Show>();
    ASSERT_TRUE(inter->IsLoaded());
    EXPECT_TRUE(log.Saw("HandleInterstitialLoaded event received."));

    EndBattle(h, c.won, c.draw);
    EXPECT_EQ(h.gc().random_Show_Ads, c.draw);
    ASSERT_EQ(ads.OnScreen() != nullptr, c.shown);
    GameObject* home = h.Object("result_Home_Button");
    if (c.shown) {
      EXPECT_TRUE(ads.OnScreen()->closable) << "an interstitial's close button is there at once";
      h.Ticks(1);
      EXPECT_TRUE(log.Saw("HandleInterstitialOpened event received"));
      EXPECT_TRUE(h.engine().input().covered());
      EXPECT_LT(h.engine().audio().DuckDb(AudioSource::Music), 0.0f) << "the music dips under the ad";
      EXPECT_TRUE(AdsScript::Covers(h.engine(), *home));
      GameObject* close = h.Object(AdOverlay::kCloseButton);
      ASSERT_NE(close, nullptr);
      EXPECT_FALSE(AdsScript::Covers(h.engine(), *close));
      close->GetComponent<Button>()->Tap();
      h.Ticks(1);
      EXPECT_TRUE(log.Saw("HandleInterstitialClosed event received"));
      EXPECT_FALSE(h.engine().input().covered());
      EXPECT_EQ(h.engine().audio().DuckDb(AudioSource::Music), 0.0f);
    }
    EXPECT_FALSE(AdsScript::Covers(h.engine(), *home));
    // Leaving the result screen destroys the ad only when it was drawn to show.
    home->GetComponent<Button>()->Tap();
    // After a draw of 2 the ad is destroyed, so its id is 0 and it no longer counts as loaded.
    // After 1 or 3 it was never shown and is still loaded.
    EXPECT_EQ(inter->interstitial->id() == 0, c.shown);
    EXPECT_EQ(inter->IsLoaded(), !c.shown);
  }
}

TEST(Interstitial, ABattleThatEndsBeforeTheAdLoadedShowsNone) {
  BattleHarness h;
  h.Start(kStory, 1);
  h.Seconds(0.5);
  EndBattle(h, true, 2);
  EXPECT_EQ(h.engine().localAds()->OnScreen(), nullptr);
  h.Seconds(3);
  EXPECT_EQ(h.engine().localAds()->OnScreen(), nullptr) << "nothing asks again once it has loaded";
}
