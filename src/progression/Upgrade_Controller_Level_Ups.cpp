// The fourteen level-ups of Upgrade_Controller. Each pays the price its row showed at the last
// refresh; the key writes are marked as soon as the level rises, so the one flush at the end (or
// the best-rating flush inside the recount, whichever comes first) carries the balance and the
// level together. A press whose price the balances no longer cover does nothing.
#include "animation/Animator.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/Profile_Store.h"
#include "progression/Upgrade_Controller.h"
#include "ui/Button.h"

namespace {

// Indexed by row, in the same order as level_Upgrade_Ablity_Value and the rows 0..7 passed to
// Row_Level_Up. Moving an entry would store one track's level under another track's key.
constexpr std::array<const char*, 8> kRowKey = {"ATTACK_LEVEL", "HP_LEVEL", "SUPER_KAI_O", "MASTER_KAI_O",
                                                "GOD_KAI_O",    "SKILL_1",  "SKILL_2",     "SKILL_3"};
constexpr std::array<const char*, 4> kGearKey = {"ARMOR_LEVEL", "BRACER_LEVEL", "BOOTS_LEVEL", "EARRING_LEVEL"};

void Burst(Animator* effect) {
  if (effect) effect->SetTrigger("Effect_Active");
}

}  // namespace

// Runs after the new level's prices are in place, because the weighing compares those stored
// prices with the reduced balances. The save stays last so that it takes in every key marked on
// the way.
void Upgrade_Controller::Finish_Level_Up() {
  Weigh_All_Buttons();
  if (z_Menu_Code) z_Menu_Code->Add_Sound_Incre_Ablity();
  Profile_Store::Save();
}

void Upgrade_Controller::Row_Level_Up(int row) {
  if (!z_Menu_Code) return;
  const auto i = static_cast<std::size_t>(row);
  const auto track = static_cast<Track>(row);
  // Rows 2 to 4 pay with balls and the rest with gold. The range test relies on the ki tracks
  // being consecutive in Track; Weigh_Upgrade_Buttons makes the same choice, and the two must
  // agree.
  const bool paysBalls = track >= Track::SuperKi && track <= Track::GodKi;
  const std::int32_t price = upgrade_Ablity_Button_Need_Gold_Ball_Value[i];
  const std::int32_t have = paysBalls ? z_Menu_Code->total_Ball : z_Menu_Code->total_Gold;
  // The balances are checked again here because they can have changed since the button was
  // weighed. A negative price is refused, since subtracting it would add to the balance.
  if (!UpgradeRules::Offered(Levels(), track) || price < 0 || have < price) return;

  if (paysBalls)
    z_Menu_Code->Change_Ball(-static_cast<std::int64_t>(price));
  else
    z_Menu_Code->Change_Gold(-static_cast<std::int64_t>(price));
  ++level_Upgrade_Ablity_Value[i];
  Profile_Store::SetInt(kRowKey[i], level_Upgrade_Ablity_Value[i]);
  // The values must be refreshed before the screen is rebuilt, because Set_Skill_Level_Up prints
  // the flat attack and health from them. The rebuild also stores the price of the next level,
  // which the next press pays.
  Set_Values_From_Levels();
  Set_Skill_Level_Up();
  Burst(skill_Effect_Upgrades[i]);
  if (UpgradeRules::FeedsTotals(track)) Check_Old_Power_Up_And_New_Power_Up();
  Finish_Level_Up();
}

void Upgrade_Controller::Gear_Level_Up(int gear) {
  if (!z_Menu_Code) return;
  const auto g = static_cast<std::size_t>(gear);
  const std::int32_t gems = gear_Armor_Button_Need_Gem_Value[g];
  const std::int32_t gold = gear_Armor_Button_Need_Gold_Value[g];
  // Both balances are tested before either is touched, so a press that has the gems but not the
  // gold takes nothing.
  if (level_Gear_Armor_Value[g] >= UpgradeRules::kGearCap || gems < 0 || gold < 0 || z_Menu_Code->total_Gem < gems ||
      z_Menu_Code->total_Gold < gold)
    return;

  z_Menu_Code->Change_Gem(-static_cast<std::int64_t>(gems));
  z_Menu_Code->Change_Gold(-static_cast<std::int64_t>(gold));
  ++level_Gear_Armor_Value[g];
  Profile_Store::SetInt(kGearKey[g], level_Gear_Armor_Value[g]);
  Set_Values_From_Levels();
  Set_Gear_Level_Up();
  Burst(gear_Effect_Upgrades[g]);
  Check_Old_Power_Up_And_New_Power_Up();
  Finish_Level_Up();
}

void Upgrade_Controller::Up_1_Attack_Level_Up() { Row_Level_Up(0); }
void Upgrade_Controller::Up_2_Hp_Level_Up() { Row_Level_Up(1); }
void Upgrade_Controller::Up_3_Super_Ki_Level_Up() { Row_Level_Up(2); }
void Upgrade_Controller::Up_4_Master_Ki_Level_Up() { Row_Level_Up(3); }
void Upgrade_Controller::Up_5_God_Ki_Level_Up() { Row_Level_Up(4); }
void Upgrade_Controller::Up_6_Skill_1_Level_Up() { Row_Level_Up(5); }
void Upgrade_Controller::Up_7_Skill_2_Level_Up() { Row_Level_Up(6); }
void Upgrade_Controller::Up_8_Skill_3_Level_Up() { Row_Level_Up(7); }
void Upgrade_Controller::Armor_Gear_Level_Up() { Gear_Level_Up(0); }
void Upgrade_Controller::Bracer_Gear_Level_Up() { Gear_Level_Up(1); }
void Upgrade_Controller::Boots_Gear_Level_Up() { Gear_Level_Up(2); }
void Upgrade_Controller::Earring_Gear_Level_Up() { Gear_Level_Up(3); }

void Upgrade_Controller::Wish_Level_Up_Code() {
  if (!z_Menu_Code) return;
  const std::int32_t price = wish_Need_Ball_Up_Value;
  if (level_Total_Wish >= UpgradeRules::kWishMax || price < 0 || z_Menu_Code->total_Ball < price) return;

  z_Menu_Code->Change_Ball(-static_cast<std::int64_t>(price));
  // Steps 1 to 7 each burst their own ball, so going from 0 to 1 plays effect 0. From 7 the count
  // reaches 8: all seven balls burst, the steps return to 0 and one more wish is complete.
  ++level_Ball_Wish;
  if (level_Ball_Wish < 8) {
    Burst(wish_Effect_Upgrades[static_cast<std::size_t>(level_Ball_Wish - 1)]);
  } else {
    for (Animator* ball : wish_Effect_Upgrades) Burst(ball);
    level_Ball_Wish = 0;
    ++level_Total_Wish;
  }
  // Both keys are set on every step, although the wish count only changes on the completing one,
  // so the stored pair always matches the pair in memory.
  Profile_Store::SetInt("WISH_LEVEL", level_Total_Wish);
  Profile_Store::SetInt("WISH_BALL_LEVEL", level_Ball_Wish);
  Set_Values_From_Levels();
  Set_Wish_Ball_Level_Up();
  Check_Old_Power_Up_And_New_Power_Up();
  Finish_Level_Up();
}

void Upgrade_Controller::SS_Transform_Level_Up() {
  if (!z_Menu_Code) return;
  const std::int32_t balls = need_Ball_Level_Up_Value;
  const std::int32_t gold = need_Gold_Level_Up_Value;
  // The top form has no next level to buy, so only forms from 0 up to just below kFormTop pass.
  if (level_Tranform < 0 || level_Tranform >= UpgradeRules::kFormTop || balls < 0 || gold < 0 ||
      z_Menu_Code->total_Ball < balls || z_Menu_Code->total_Gold < gold)
    return;

  z_Menu_Code->Change_Ball(-static_cast<std::int64_t>(balls));
  z_Menu_Code->Change_Gold(-static_cast<std::int64_t>(gold));
  ++level_Tranform;
  Profile_Store::SetInt("CHARACTER_LEVEL_TRANSFORM", level_Tranform);
  // Rebuilding the screen replaces the two stored prices with those of the new form, so it has to
  // come after the payment and the level change.
  Check_Level_Up_Transform_Power();
  Check_Old_Power_Up_And_New_Power_Up();
  Finish_Level_Up();
}

// Works the price out afresh from the levels instead of reading the row's stored one. Only a price
// above the balance counts as short: with 500 gold, a price of 500 is not reported and 501 is.
void Upgrade_Controller::Say_What_Is_Short(Track track) {
  if (!z_Menu_Code) return;
  const TrackLevels lv = Levels();
  if (!UpgradeRules::Reachable(lv, track)) return;
  const TrackPrice p = UpgradeRules::PriceOf(lv, track);
  const Balances b = Wallet();
  z_Menu_Code->Say_Too_Few(p.gem > b.gem, p.ball > b.ball, p.gold > b.gold);
}

void Upgrade_Controller::Listen_For_Refused_Presses() {
  // The listener keeps a pointer to this controller, so the controller must still exist whenever a
  // button can be pressed. Each call appends listeners, so a second call would report every
  // refused press twice.
  auto listen = [this](Button* b, Track t) {
    if (b) b->refusedListeners.push_back([this, t] { Say_What_Is_Short(t); });
  };
  for (std::size_t i = 0; i < upgrade_Ablity_Level_Up_Button.size(); ++i)
    listen(upgrade_Ablity_Level_Up_Button[i], static_cast<Track>(i));
  // Gear index 0 maps to Track::Armor and the next three to the values that follow it, so the four
  // gear tracks must stay consecutive in Track.
  for (std::size_t g = 0; g < gear_Armor_Level_Up_Button.size(); ++g)
    listen(gear_Armor_Level_Up_Button[g], static_cast<Track>(static_cast<int>(Track::Armor) + static_cast<int>(g)));
  listen(level_Up_Wish_Button, Track::Wish);
  listen(level_Up_Button, Track::Form);
}

// The old rating has to be read before Set_Total_Ablity replaces it. If it goes from 1200 to 1350,
// the popup is given 150.
void Upgrade_Controller::Check_Old_Power_Up_And_New_Power_Up() {
  old_Total_Power_Up = total_Power_Up;
  Set_Total_Ablity();
  if (z_Menu_Code) z_Menu_Code->Set_Earn_Text_1_Value(4, total_Power_Up - old_Total_Power_Up);
}
