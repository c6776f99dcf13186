/*
 * Tests the shop's gold formula, its tabs, its exchanges and the separate points panel. The
 * formula is called directly, while the other tests build a Menu, which starts the real scene over
 * an in-memory profile and hands out the hub, the shop and the points panel. Most checks compare
 * both the live fields and the stored values, so a change that was never written is caught too.
 * The exchange and points tables build a new Menu for each case, so one case's profile does not
 * reach the next.
 */
#include "shop/Shop_Controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "shop/Buy_Gold_Text.h"
#include "ui/UiWidgets.h"

namespace {

// The real "Menu" scene on a headless engine and an in-memory profile.
class Menu {
 public:
  // The store is handed over before the scene starts, so what the scene reads on starting comes
  // from the in-memory profile.
  Menu() : engine_(backend_, 1), store_(KeyValueStore::InMemory()) {
    engine_.SetStore(store_.get());
    RegisterGame(engine_);
    engine_.StartScene("Menu");
    engine_.Tick();
    hub = scene().FindComponent<Z_Main_Menu_Ui_Controller>();
    shop = scene().FindComponent<Shop_Controller>();
    points = scene().FindComponent<Buy_Gold_Text>();
  }
  Scene& scene() { return *engine_.scene(); }
  KeyValueStore& store() { return *store_; }
  // A key that was never written reads as -1, which tells it apart from a stored 0.
  std::int32_t Stored(const char* key) { return store_->GetInt(key).value_or(-1); }
  // Sets a balance the way a launch would find it: stored, then read by the hub.
  void Balances(std::int32_t gems, std::int32_t balls, std::int32_t gold) {
    // Flushed here so that a test starts with nothing pending; the hub then rereads the values,
    // since its balances are copies of the stored ones.
    store_->SetInt("GEM", gems);
    store_->SetInt("BALL", balls);
    store_->SetInt("GOLD", gold);
    store_->Flush();
    hub->Set_Value_Gem_Ball_Gold();
  }
  void Tick() { engine_.Tick(); }
  // The shop panel on screen, as the hub's shop button leaves it.
  void OpenShop() { hub->Open_Shop_Canvas(); }

  Z_Main_Menu_Ui_Controller* hub = nullptr;
  Shop_Controller* shop = nullptr;
  Buy_Gold_Text* points = nullptr;

 private:
  // Members are built in the order they are declared, so the backend must stay above the engine
  // that takes it.
  HeadlessBackend backend_;
  Engine engine_;
  std::unique_ptr<KeyValueStore> store_;
};

std::string TextOf(Shop_Controller& shop, int i) { return shop.gold_In_Buy_Gold_Text[i]->text(); }

}  // namespace

TEST(ShopGold, AmountsGrowWithTheStoryLevelInThirtyTwoBitFloats) {
  // Exact amounts guard both the truncation and the float rounding: level 1, row 0 is 1.1 x 435 =
  // 478.5 and must give 478.
  struct Case {
    int level;
    std::int32_t amounts[5];
  } cases[] = {
      {1, {478, 583, 2915, 5830, 14575}},          {10, {1500, 1600, 8000, 16000, 40000}},
      {37, {7966, 7566, 37835, 75670, 189175}},  // 4.7 x 1610 is 7567 in decimals; 7566 in floats
      {50, {12900, 12000, 60000, 120000, 300000}}, {120, {59800, 53300, 266500, 533000, 1332500}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Shop_Controller::Gold_Amount(i, c.level), c.amounts[i]) << "level " << c.level << " row " << i;
}

TEST(Shop, OpensOnTheGemTabAndShowsTheGoldForTheHubsStoryLevel) {
  Menu m;
  m.shop->Start_Shop_Code(10);
  EXPECT_EQ(m.shop->gold_In_Buy_Gold_Value, (std::vector<std::int32_t>{1500, 1600, 8000, 16000, 40000}));
  EXPECT_EQ(TextOf(*m.shop, 0), "+1500");
  EXPECT_EQ(TextOf(*m.shop, 4), "+40k") << "amounts show in the short number form";
  // Moves away from the gem tab first, so the second start has to bring that tab back as well as
  // recompute the amounts for level 1.
  m.shop->Shop_Free_Sellected();
  m.shop->Start_Shop_Code(1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const bool open = i == Shop_Controller::kGemTab;
    EXPECT_EQ(m.shop->main_Shop_Sellect_button[i]->interactable, !open);
    EXPECT_EQ(m.shop->main_Shop_Sellect_image[i]->color, (open ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(m.shop->main_Shop_Sellected_Object[i]->activeSelf(), open);
  }
  EXPECT_EQ(TextOf(*m.shop, 1), "+583");
  // 5830 is still written in full, while 40000 above is shortened.
  EXPECT_EQ(TextOf(*m.shop, 3), "+5830");
}

TEST(Shop, AnExchangeNeedsThePriceInGemsAndWritesBothBalancesInOneFlush) {
  struct Case {
    const char* what;
    void (Shop_Controller::*buy)();
    std::int32_t gems;
    std::int32_t gemsAfter, ballsAfter, goldAfter;
    // Empty when the purchase is refused, as no popup is filled.
    const char* popup;  // what the hub's first popup says afterwards
  } cases[] = {
      {"199 gems buy no gold", &Shop_Controller::Buy_Gold_1, 199, 199, 200, 3000, ""},
      {"exactly 200 gems buy the first gold offer", &Shop_Controller::Buy_Gold_1, 200, 0, 200, 3000 + 1600, "+1600"},
      {"the biggest gold offer", &Shop_Controller::Buy_Gold_4, 5100, 100, 200, 3000 + 40000, "+40k"},
      {"4999 gems buy no balls", &Shop_Controller::Buy_Ball_5, 4999, 4999, 200, 3000, ""},
      {"5000 gems buy 11250 balls", &Shop_Controller::Buy_Ball_5, 5000, 0, 200 + 11250, 3000, "+11.25k"},
      {"500 gems buy 825 balls", &Shop_Controller::Buy_Ball_2, 700, 200, 200 + 825, 3000, "+825"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Menu m;
    // Level 10 fixes the offers at 1600, 8000, 16000 and 40000 gold, which the expected balances
    // build on.
    m.shop->Start_Shop_Code(10);
    m.Balances(c.gems, 200, 3000);
    // Taken after Balances, whose own flush would otherwise be counted as the purchase's.
    const std::int64_t flushes = m.store().CommittedFlushes();
    (m.shop->*c.buy)();
    EXPECT_EQ(m.hub->total_Gem, c.gemsAfter);
    EXPECT_EQ(m.hub->total_Ball, c.ballsAfter);
    EXPECT_EQ(m.hub->total_Gold, c.goldAfter);
    EXPECT_EQ(m.Stored("GEM"), c.gemsAfter);
    EXPECT_EQ(m.Stored("BALL"), c.ballsAfter);
    EXPECT_EQ(m.Stored("GOLD"), c.goldAfter);
    // Each offer costs gems, so an unchanged gem balance means a refusal, which must not flush at
    // all.
    const bool bought = c.gemsAfter != c.gems;
    EXPECT_EQ(m.store().CommittedFlushes(), flushes + (bought ? 1 : 0));
    // Holds in both outcomes: a purchase leaves nothing unflushed, and a refusal marks nothing.
    EXPECT_EQ(m.store().DirtyCount(), 0u);
    EXPECT_EQ(m.hub->earn_Text_1_Text[0]->text(), c.popup);
    EXPECT_EQ(m.hub->score_Earn_Text_1, bought ? 1 : 0);
    EXPECT_EQ(m.hub->total_Gem_Text->text(), std::to_string(c.gemsAfter));
  }
}

TEST(PointsPanel, ShowsItsStoredCountersAndTradesItsOwnBallsAtTheThresholds) {
  // Each price is tried at its exact value or just beside it. The buttons give 20, 100 and 200
  // points for 1000, 4900 and 9500 balls, twice the number in their names, so 9600 balls leave
  // 100. A LIKE of 1 or 2 shows the thanks, and 0 shows "+30".
  struct Case {
    const char* what;
    void (Buy_Gold_Text::*buy)();
    std::int32_t balls, like, ballsAfter, pointsAfter;
    const char* likeText;
  } cases[] = {
      {"exactly 4900", &Buy_Gold_Text::Buy_50_Point, 4900, 0, 0, 100, "+30"},
      {"4899 is too few", &Buy_Gold_Text::Buy_50_Point, 4899, 0, 4899, 0, "+30"},
      {"exactly 1000", &Buy_Gold_Text::Buy_10_Point, 1000, 1, 0, 20, "Thanks"},
      {"999 is too few", &Buy_Gold_Text::Buy_10_Point, 999, 0, 999, 0, "+30"},
      {"9500 of 9600", &Buy_Gold_Text::Buy_100_Point, 9600, 2, 100, 200, "Thanks"},
      {"a fresh profile has nothing to trade", &Buy_Gold_Text::Buy_10_Point, 0, 0, 0, 0, "+30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Menu m;
    // The panel's totals are static and outlive each Menu, so every case stores its own ball
    // count, 0 included, for the panel to load.
    m.store().SetInt("TOTAL_BALL", c.balls);
    m.store().SetInt("LIKE", c.like);
    m.store().Flush();
    // The panel lives on the free tab: it reads its keys when that tab first shows it.
    m.OpenShop();
    m.shop->Start_Shop_Code(1);
    m.shop->Shop_Free_Sellected();
    // Gives the newly shown panel a frame to load its counters and write its labels.
    m.Tick();
    auto text = [&](const char* name) {
      return m.points->gameObject->FindDescendant(name)->GetComponent<Text>()->text();
    };
    EXPECT_EQ(text("total_Ball_Text"), std::to_string(c.balls));
    EXPECT_EQ(text("total_Point_text"), "0");
    EXPECT_EQ(text("like_Text"), c.likeText);
    (m.points->*c.buy)();
    EXPECT_EQ(Buy_Gold_Text::total_Ball, c.ballsAfter);
    EXPECT_EQ(Buy_Gold_Text::total_Point, c.pointsAfter);
    EXPECT_EQ(m.Stored("TOTAL_BALL"), c.ballsAfter);
    EXPECT_EQ(m.Stored("TOTAL_POINT"), c.pointsAfter ? c.pointsAfter : -1) << "a refused trade writes nothing";
    // The counters change during the press itself, but the labels are checked only after another
    // frame.
    m.Tick();
    EXPECT_EQ(text("total_Ball_Text"), std::to_string(c.ballsAfter));
    EXPECT_EQ(text("total_Point_text"), std::to_string(c.pointsAfter));
  }
}
