/*
 * Runs the shop panel's tabs, its exchanges of gems for gold or balls, and the rewards of its two
 * videos. Start_Shop_Code has to come first: it finds the Purse and fills gold_In_Buy_Gold_Value
 * for one story level, and the gold offers and the gold video later pay from that same array. An
 * exchange checks the price, changes both balances through the Purse and flushes once at the end.
 * A video is only asked for here; its reward arrives later through Pay_Video_Reward, which also
 * leads to a higher video count and a refreshed gift track.
 */
#include "shop/Shop_Controller.h"

#include "ads/Video_Ads.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"
#include "shop/Purse.h"
#include "ui/UiWidgets.h"

namespace {
// Row i of the gold table: (0.1 L + 1) x (A L + B).
struct GoldRow {
  std::int32_t a, b;
};
// Entry 0 is the video and 1 to 4 are the gem offers, in the order of gold_In_Buy_Gold_Text. At
// level 10 the first offer gives (1 + 1) x (30 x 10 + 500) = 1600.
constexpr std::array<GoldRow, Shop_Controller::kGoldAmounts> kGoldRows{
    {{35, 400}, {30, 500}, {150, 2500}, {300, 5000}, {750, 12500}}};

const Color kTabOff{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

// Each name string is independent of the method pointer beside it, so renaming a method does not
// rename its binding. The Add_Reward_Video methods are not bound, since they are reached through
// Pay_Video_Reward.
void Shop_Controller::BindOperations() {
  using C = Shop_Controller;
  Bindings::Bind<C>("Shop_Controller", "Start_Shop_Code", &C::Start_Shop_Code);
  Bindings::Bind<C>("Shop_Controller", "Shop_Gem_Sellected", &C::Shop_Gem_Sellected);
  Bindings::Bind<C>("Shop_Controller", "Shop_Gold_Sellected", &C::Shop_Gold_Sellected);
  Bindings::Bind<C>("Shop_Controller", "Shop_Free_Sellected", &C::Shop_Free_Sellected);
  Bindings::Bind<C>("Shop_Controller", "Buy_Gold_1", &C::Buy_Gold_1);
  Bindings::Bind<C>("Shop_Controller", "Buy_Gold_2", &C::Buy_Gold_2);
  Bindings::Bind<C>("Shop_Controller", "Buy_Gold_3", &C::Buy_Gold_3);
  Bindings::Bind<C>("Shop_Controller", "Buy_Gold_4", &C::Buy_Gold_4);
  Bindings::Bind<C>("Shop_Controller", "Buy_Ball_1", &C::Buy_Ball_1);
  Bindings::Bind<C>("Shop_Controller", "Buy_Ball_2", &C::Buy_Ball_2);
  Bindings::Bind<C>("Shop_Controller", "Buy_Ball_3", &C::Buy_Ball_3);
  Bindings::Bind<C>("Shop_Controller", "Buy_Ball_4", &C::Buy_Ball_4);
  Bindings::Bind<C>("Shop_Controller", "Buy_Ball_5", &C::Buy_Ball_5);
  Bindings::Bind<C>("Shop_Controller", "Watch_Video_To_Get_Gem", &C::Watch_Video_To_Get_Gem);
  Bindings::Bind<C>("Shop_Controller", "Watch_Video_To_Get_Gold", &C::Watch_Video_To_Get_Gold);
  Bindings::Bind<C>("Shop_Controller", "Set_Free_Watch_Video_Gift_Shop", &C::Set_Free_Watch_Video_Gift_Shop);
  Bindings::Bind<C>("Shop_Controller", "Set_Free_Spin_Gift_Shop", &C::Set_Free_Spin_Gift_Shop);
  Bindings::Bind<C>("Shop_Controller", "Get_Watch_Video_Gif_1", &C::Get_Watch_Video_Gif_1);
  Bindings::Bind<C>("Shop_Controller", "Get_Watch_Video_Gif_2", &C::Get_Watch_Video_Gif_2);
  Bindings::Bind<C>("Shop_Controller", "Get_Watch_Video_Gif_3", &C::Get_Watch_Video_Gif_3);
  Bindings::Bind<C>("Shop_Controller", "Get_Watch_Video_Gif_4", &C::Get_Watch_Video_Gif_4);
  Bindings::Bind<C>("Shop_Controller", "Get_Watch_Video_Gif_5", &C::Get_Watch_Video_Gif_5);
  Bindings::Bind<C>("Shop_Controller", "Get_Watch_Video_Gif_6", &C::Get_Watch_Video_Gif_6);
  Bindings::Bind<C>("Shop_Controller", "Get_Watch_Video_Gif_7", &C::Get_Watch_Video_Gif_7);
  Bindings::Bind<C>("Shop_Controller", "Get_Spin_Gif_1", &C::Get_Spin_Gif_1);
  Bindings::Bind<C>("Shop_Controller", "Get_Spin_Gif_2", &C::Get_Spin_Gif_2);
  Bindings::Bind<C>("Shop_Controller", "Get_Spin_Gif_3", &C::Get_Spin_Gif_3);
  Bindings::Bind<C>("Shop_Controller", "Get_Spin_Gif_4", &C::Get_Spin_Gif_4);
  Bindings::Bind<C>("Shop_Controller", "Get_Spin_Gif_5", &C::Get_Spin_Gif_5);
  Bindings::Bind<C>("Shop_Controller", "Get_Spin_Gif_6", &C::Get_Spin_Gif_6);
  Bindings::Bind<C>("Shop_Controller", "Get_Spin_Gif_7", &C::Get_Spin_Gif_7);
}

// The index is not checked and must be 0 to 4. Keep the float type and the order of the
// operations: the cast drops the fraction, so a tiny rounding difference can move the result by
// one. At level 37, row 1 is 4.7 x 1610, which lands just under 7567 and pays 7566.
std::int32_t Shop_Controller::Gold_Amount(int index, std::int32_t level) {
  const GoldRow row = kGoldRows[static_cast<std::size_t>(index)];
  const float scale = static_cast<float>(level) * 0.1f + 1.0f;
  const float amount = scale * static_cast<float>(row.a * level + row.b);
  return static_cast<std::int32_t>(amount);
}

// The pointers may stay null when a component is absent, so code that uses z_Menu_Code_Shop tests
// it first.
void Shop_Controller::Find_Companions() {
  video_Ads_Script = gameObject->GetComponent<Video_Ads>();
  z_Menu_Code_Shop = gameObject->GetComponent<Purse>();
}

// The order matters: the labels are written through the Purse and need the level, and a gift
// refresh covers only as many gifts as New_Gift_Arrays has made room for. Calling it again with
// another level recomputes the amounts and returns to the gem tab.
void Shop_Controller::Start_Shop_Code(int a) {
  Find_Companions();
  level_Story_And_Infinity_Score = a;
  New_Gift_Arrays();
  Set_Buy_Gold_Ui();
  Shop_Gem_Sellected();
  Set_Free_Watch_Video_Gift_Shop();
  Set_Free_Spin_Gift_Shop();
}

void Shop_Controller::Set_Buy_Gold_Ui() {
  // Sized from the label array, which has kGoldAmounts entries, so the indexing below stays in
  // range. The amounts are worked out even without a hub; only the labels need one.
  gold_In_Buy_Gold_Value.assign(gold_In_Buy_Gold_Text.size(), 0);
  for (int i = 0; i < kGoldAmounts; ++i) {
    gold_In_Buy_Gold_Value[static_cast<std::size_t>(i)] = Gold_Amount(i, level_Story_And_Infinity_Score);
    if (z_Menu_Code_Shop)
      z_Menu_Code_Shop->RenDer_Text("+", gold_In_Buy_Gold_Text[static_cast<std::size_t>(i)],
                                    gold_In_Buy_Gold_Value[static_cast<std::size_t>(i)], "");
  }
}

// Closes all the tabs before opening one, so it does not need to know which was open. The three
// widget lists may differ in length or hold nulls, so each access is checked on its own.
void Shop_Controller::Select_Tab(int tab) {
  const std::size_t n = main_Shop_Sellected_Object.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i < main_Shop_Sellect_button.size() && main_Shop_Sellect_button[i])
      main_Shop_Sellect_button[i]->interactable = true;
    if (i < main_Shop_Sellect_image.size() && main_Shop_Sellect_image[i]) main_Shop_Sellect_image[i]->color = kTabOff;
    if (main_Shop_Sellected_Object[i]) main_Shop_Sellected_Object[i]->SetActive(false);
  }
  const auto t = static_cast<std::size_t>(tab);
  // The open tab's button cannot be pressed again.
  if (t < main_Shop_Sellect_button.size() && main_Shop_Sellect_button[t])
    main_Shop_Sellect_button[t]->interactable = false;
  if (t < main_Shop_Sellect_image.size() && main_Shop_Sellect_image[t])
    main_Shop_Sellect_image[t]->color = Color::White();
  if (t < n && main_Shop_Sellected_Object[t]) main_Shop_Sellected_Object[t]->SetActive(true);
}

void Shop_Controller::Shop_Gem_Sellected() { Select_Tab(kGemTab); }

// Recomputes from the level kept by Start_Shop_Code; a level gained since then shows only after
// that method runs again.
void Shop_Controller::Shop_Gold_Sellected() {
  Select_Tab(kGoldTab);
  Set_Buy_Gold_Ui();
}

void Shop_Controller::Shop_Free_Sellected() {
  Select_Tab(kFreeTab);
  Set_Free_Watch_Video_Gift_Shop();
  Set_Free_Spin_Gift_Shop();
  // This must follow the two refreshes, which light the notice again whenever a gift is waiting.
  // Shop_Notice keeps the state they gave it.
  if (Free_Notice) Free_Notice->SetActive(false);
}

// Offer n reads entry n, because entry 0 belongs to the video.
void Shop_Controller::Buy_Gold_1() {
  Set_Buy_Gold(200, gold_In_Buy_Gold_Value.size() > 1 ? gold_In_Buy_Gold_Value[1] : 0);
}
void Shop_Controller::Buy_Gold_2() {
  Set_Buy_Gold(1000, gold_In_Buy_Gold_Value.size() > 2 ? gold_In_Buy_Gold_Value[2] : 0);
}
void Shop_Controller::Buy_Gold_3() {
  Set_Buy_Gold(2000, gold_In_Buy_Gold_Value.size() > 3 ? gold_In_Buy_Gold_Value[3] : 0);
}
void Shop_Controller::Buy_Gold_4() {
  Set_Buy_Gold(5000, gold_In_Buy_Gold_Value.size() > 4 ? gold_In_Buy_Gold_Value[4] : 0);
}
// Larger offers give more balls per gem, from 300 / 200 = 1.5 here up to 11250 / 5000 = 2.25 for
// the last one.
void Shop_Controller::Buy_Ball_1() { Set_Buy_Ball(200, 300); }
void Shop_Controller::Buy_Ball_2() { Set_Buy_Ball(500, 825); }
void Shop_Controller::Buy_Ball_3() { Set_Buy_Ball(1000, 1800); }
void Shop_Controller::Buy_Ball_4() { Set_Buy_Ball(2000, 3900); }
void Shop_Controller::Buy_Ball_5() { Set_Buy_Ball(5000, 11250); }

// The hub's four steps: the balances change (each redrawn, gems first), the gain shows in a popup
// with the coin sound, and one flush writes both balances together.
void Shop_Controller::Set_Buy_Gold(std::int32_t gem, std::int32_t gold) {
  Purse* hub = z_Menu_Code_Shop;
  if (!hub) return;
  // A balance equal to the price is enough: 200 gems pay for a 200 gem offer and leave 0.
  if (hub->Gems() < gem) {
    hub->Say_Too_Few(true, false, false);  // nothing changes; the player is told why
    return;
  }
  // Widened before the minus sign, so the negation happens in the 64 bits that Change_Gem takes.
  hub->Change_Gem(-static_cast<std::int64_t>(gem));
  hub->Change_Gold(gold);
  hub->Set_Earn_Text_1_Value(3, gold);
  // Flushed only after both changes; a flush between them could store the gems as spent without
  // the gold they bought.
  Profile_Store::Save();
}

// Follows the same steps as Set_Buy_Gold, with popup kind 2 for balls. With 700 gems, the 500 gem
// offer leaves 200 and adds 825 balls.
void Shop_Controller::Set_Buy_Ball(std::int32_t gem, std::int32_t ball) {
  Purse* hub = z_Menu_Code_Shop;
  if (!hub) return;
  if (hub->Gems() < gem) {
    hub->Say_Too_Few(true, false, false);
    return;
  }
  hub->Change_Gem(-static_cast<std::int64_t>(gem));
  hub->Change_Ball(ball);
  hub->Set_Earn_Text_1_Value(2, ball);
  Profile_Store::Save();
}

// Pays nothing yet. The code must stay in step with Pays_Video_Reward and Pay_Video_Reward in the
// header, where 2 leads to the gems.
void Shop_Controller::Watch_Video_To_Get_Gem() {
  if (z_Menu_Code_Shop) z_Menu_Code_Shop->Ask_Reward_Video(2);
}

// Pay_Video_Reward sends any code other than 2 to the gold, so Pays_Video_Reward has to be asked
// first.
void Shop_Controller::Watch_Video_To_Get_Gold() {
  if (z_Menu_Code_Shop) z_Menu_Code_Shop->Ask_Reward_Video(3);
}

void Shop_Controller::Add_Reward_Video_Get_Gem() {
  Purse* hub = z_Menu_Code_Shop;
  if (!hub) return;
  hub->Change_Gem(kVideoGems);
  hub->Set_Earn_Text_1_Value(1, kVideoGems);
  // Counted before the refresh, which reads its counter back from the profile, so a tenth video
  // makes the first gift collectable at once. The flush below then covers the gems and the count
  // together.
  Raise_Watch_Video();
  Set_Free_Watch_Video_Gift_Shop();
  Profile_Store::Save();
}

void Shop_Controller::Add_Reward_Video_Get_Gold() {
  Purse* hub = z_Menu_Code_Shop;
  if (!hub) return;
  // The amount for the story level the hub read when it started, as the gold tab shows it.
  const std::int32_t gold = gold_In_Buy_Gold_Value.empty() ? 0 : gold_In_Buy_Gold_Value[0];
  hub->Change_Gold(gold);
  hub->Set_Earn_Text_1_Value(3, gold);
  Raise_Watch_Video();
  Set_Free_Watch_Video_Gift_Shop();
  Profile_Store::Save();
}

// Changes the stored count only: total_Watch_Video follows at the next refresh, and the caller
// does the flush.
void Shop_Controller::Raise_Watch_Video() {
  Profile_Store::SetInt(ProfileKeys::kWatchVideo, Balance::Add(Profile_Store::GetInt(ProfileKeys::kWatchVideo), 1));
}
