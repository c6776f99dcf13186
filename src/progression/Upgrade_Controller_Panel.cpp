// The upgrade panel of Upgrade_Controller: the three tabs, the transformation screen and their
// buttons. Each Set_/Check_ operation rebuilds one screen's texts from the loaded levels and
// weighs that screen's buttons; the Weigh_ helpers only decide live or dead, so a level-up on
// one screen can bring every other screen's buttons up to date without rewriting its texts (or
// the tab title, which belongs to the tab on show).
#include <cstdio>
#include <string_view>

#include "animation/Rig.h"
#include "core/GameObject.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/NumberText.h"
#include "profile/Profile_Store.h"
#include "progression/Upgrade_Controller.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

constexpr Color kLive{1, 1, 1, 1};
constexpr Color kDead{0.6f, 0.6f, 0.6f, 1};
constexpr Color kUnlitBall{0.45f, 0.45f, 0.45f, 1};

void Put(Text* t, std::string_view s) {
  if (t) t->SetText(s);
}

void Number(Text* t, std::int32_t v) {
  if (t) RenderNumberText(t, v);
}

// "Lv." and the level, built without touching the heap.
void LevelText(Text* t, std::int32_t level) {
  if (!t) return;
  char buf[24];
  std::snprintf(buf, sizeof buf, "Lv.%d", static_cast<int>(level));
  t->SetText(buf);
}

// A float in general form: up to seven significant digits, no trailing zeros (0.5, 3, 12.5).
int General(char* buf, std::size_t n, float v) { return std::snprintf(buf, n, "%.7g", static_cast<double>(v)); }

// Sets colour and pressability together, so a button never looks live while it refuses presses.
// Image and button are tested separately because a row may have one without the other.
void Look(Image* image, Button* button, bool live) {
  if (image) image->color = live ? kLive : kDead;
  if (button) button->interactable = live;
}

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// Indexed by level_Tranform, so it needs one entry for each form 0..8, in step with the header's
// form tables.
constexpr std::array<const char*, 9> kFormName = {"BASE FORM", "SS 1",    "SS 2",      "SS 3",  "SS 4",
                                                  "SS God",    "SS Blue", "Master UI", "God UI"};
// The printed form of kFormCritDamage: form 4 adds 10 and reads "10%". A change to either table
// has to be made in both.
constexpr std::array<const char*, 9> kFormCritText = {"00%", "00%", "00%", "00%", "10%", "20%", "30%", "40%", "50%"};
// The dodge a form adds, as its screen shows it: the figure the totals add, which is what the
// battle rolls against.
constexpr std::array<const char*, 9> kFormDodgeText = {"00%", "00%", "00%", "00%", "00%", "00%", "00%", "15%", "30%"};
constexpr std::array<const char*, 3> kKiName = {"Super Ki", "Master Ki", "God Ki"};

}  // namespace

// Without a menu the result is an empty Balances. The values are given by position, as gold, ball,
// gem, so they depend on the order of the fields in Balances.
Balances Upgrade_Controller::Wallet() const {
  if (!z_Menu_Code) return {};
  return {z_Menu_Code->total_Gold, z_Menu_Code->total_Ball, z_Menu_Code->total_Gem};
}

// The levels are loaded first because every screen is drawn from them. Rebuilding the
// transformation, wish and gear screens also stores their prices, which Weigh_All_Buttons needs
// even for tabs that were never opened. The upgrade tab is opened after them because each tab
// rebuild writes the shared banner, and the last one leaves its title there.
void Upgrade_Controller::Start_Upgrade_Code() {
  // A menu that is already set is kept; otherwise it is looked up on the same object. It may still
  // be null afterwards, in which case the screens are drawn but the level-ups return at once.
  if (!z_Menu_Code) z_Menu_Code = gameObject ? gameObject->GetComponent<Z_Main_Menu_Ui_Controller>() : nullptr;
  Load_Levels_From_Profile();
  Check_Level_Up_Transform_Power();
  Set_Wish_Ball_Level_Up();
  Set_Gear_Level_Up();
  Open_Upgrades_Menu();
  Set_Total_Ablity();
}

// --- tabs ------------------------------------------------------------------------------------

void Upgrade_Controller::Choose_Tab(int tab) {
  for (int i = 0; i < 3; ++i) {
    const bool chosen = i == tab;
    const auto k = static_cast<std::size_t>(i);
    if (upgrade_Image_Array[k]) upgrade_Image_Array[k]->shape = chosen ? upgrade_Sprite_Unlock : upgrade_Sprite_Lock;
    // The chosen tab's own button is switched off, so the open tab cannot be chosen again, while
    // the other two can be pressed.
    if (upgrade_Button_Array[k]) upgrade_Button_Array[k]->interactable = !chosen;
    Show(upgrade_Object_Array[k], chosen);
  }
}

void Upgrade_Controller::Open_Upgrades_Menu() {
  Choose_Tab(0);
  Set_Skill_Level_Up();
}

// Opening a tab rebuilds it as well as showing it, which puts its title in the shared banner and
// renews its texts and prices.
void Upgrade_Controller::Open_Gear_Menu() {
  Choose_Tab(1);
  Set_Gear_Level_Up();
}

void Upgrade_Controller::Open_Wish_Menu() {
  Choose_Tab(2);
  Set_Wish_Ball_Level_Up();
}

// --- upgrade tab -----------------------------------------------------------------------------

void Upgrade_Controller::Set_Skill_Level_Up() {
  Put(banner_Upgrade_Text, "UPGRADE");
  // Writes all eight levels first; a ki row at its top level has this text replaced by "Max"
  // further down.
  for (std::size_t i = 0; i < 8; ++i) LevelText(level_Upgrade_Ablity_Text[i], level_Upgrade_Ablity_Value[i]);
  const TrackLevels lv = Levels();
  char buf[48];

  for (std::size_t i = 0; i < 2; ++i) {
    // The last argument picks the stat: row 0 passes 1 for attack and row 1 passes 2 for health.
    if (upgrade_Ablity_Ablity_1[i])
      Set_Atk_Vs_Hp_Text(upgrade_Ablity_Ablity_1[i], static_cast<float>(upgrade_Ablity_Attack_Hp_Value[i]),
                         static_cast<int>(i) + 1);
    // Stored even when the row shows "Max", because Weigh_Upgrade_Buttons and Row_Level_Up read
    // this field and not the text.
    upgrade_Ablity_Button_Need_Gold_Ball_Value[i] = UpgradeRules::AttackHealthPrice(level_Upgrade_Ablity_Value[i]);
    if (UpgradeRules::Offered(lv, static_cast<Track>(i)))
      Number(upgrade_Ablity_Button_Need_Gold_Ball_Text[i], upgrade_Ablity_Button_Need_Gold_Ball_Value[i]);
    else
      Put(upgrade_Ablity_Button_Need_Gold_Ball_Text[i], "Max");
  }

  for (int ki = 0; ki < 3; ++ki) {
    const std::size_t i = static_cast<std::size_t>(ki) + 2;
    // The lock object is visible while the story level is below the one this ki needs, and
    // disappears once it is reached.
    Show(need_Pass_Story_To_Unlock_Mode_Object[static_cast<std::size_t>(ki)],
         game_Story_Level < UpgradeRules::KiUnlockStoryLevel(ki));
    const std::int32_t L = level_Upgrade_Ablity_Value[i];
    // At level 0 the ki has not been bought, so the row offers to unlock it; from level 1 it shows
    // the multiplier.
    if (L <= 0)
      std::snprintf(buf, sizeof buf, " Unlock %s", kKiName[static_cast<std::size_t>(ki)]);
    else
      std::snprintf(buf, sizeof buf, " %s: Power x%d", kKiName[static_cast<std::size_t>(ki)],
                    UpgradeRules::KiMultiplier(ki, L));
    Put(upgrade_Ablity_Ablity_1[i], buf);
    upgrade_Ablity_Button_Need_Gold_Ball_Value[i] = UpgradeRules::KiPrice(ki, L);
    // Tests the top level instead of Offered, so a ki row held back by the story still shows its
    // price and not "Max".
    if (L >= UpgradeRules::kKiTop) {
      Put(upgrade_Ablity_Button_Need_Gold_Ball_Text[i], "Max");
      Put(level_Upgrade_Ablity_Text[i], "Max");
    } else {
      Number(upgrade_Ablity_Button_Need_Gold_Ball_Text[i], upgrade_Ablity_Button_Need_Gold_Ball_Value[i]);
    }
  }

  // The damage shown is A times the level plus B. The first skill at level 1 gives 5 * 1 + 60 =
  // 65%, and the third at level 3 gives 80 * 3 + 1500 = 1740%.
  static constexpr std::array<std::int32_t, 3> kShownA = {5, 40, 80}, kShownB = {60, 800, 1500};
  for (int skill = 0; skill < 3; ++skill) {
    const std::size_t i = static_cast<std::size_t>(skill) + 5;
    const std::int32_t L = level_Upgrade_Ablity_Value[i];
    const auto k = static_cast<std::size_t>(skill);
    std::snprintf(buf, sizeof buf, " Dmg %d%%", static_cast<int>(kShownA[k] * L + kShownB[k]));
    Put(upgrade_Ablity_Ablity_1[i], buf);
    upgrade_Ablity_Button_Need_Gold_Ball_Value[i] = UpgradeRules::SkillPrice(skill, L);
    if (UpgradeRules::Offered(lv, static_cast<Track>(i)))
      Number(upgrade_Ablity_Button_Need_Gold_Ball_Text[i], upgrade_Ablity_Button_Need_Gold_Ball_Value[i]);
    else
      Put(upgrade_Ablity_Button_Need_Gold_Ball_Text[i], "Max");
  }
  Weigh_Upgrade_Buttons();
}

// Uses the prices stored by the last Set_Skill_Level_Up, so that must have run before the result
// means anything. A balance equal to the price is enough to make the button live.
void Upgrade_Controller::Weigh_Upgrade_Buttons() {
  const TrackLevels lv = Levels();
  const Balances b = Wallet();
  for (std::size_t i = 0; i < 8; ++i) {
    const auto t = static_cast<Track>(i);
    const std::int32_t price = upgrade_Ablity_Button_Need_Gold_Ball_Value[i];
    const std::int32_t have = (t >= Track::SuperKi && t <= Track::GodKi) ? b.ball : b.gold;
    Look(upgrade_Ablity_Level_Up_Image[i], upgrade_Ablity_Level_Up_Button[i],
         UpgradeRules::Offered(lv, t) && have >= price);
  }
}

// --- gear tab --------------------------------------------------------------------------------

void Upgrade_Controller::Set_Gear_Level_Up() {
  Put(banner_Upgrade_Text, "GEAR");
  char a[48], b[48];
  for (std::size_t g = 0; g < 4; ++g) {
    LevelText(level_Gear_Armor_Text[g], level_Gear_Armor_Value[g]);
    const std::int32_t L = level_Gear_Armor_Value[g];
    // Armour and bracer mirror each other: a flat value, drawn as health (2) or attack (1), plus
    // 3% of the same stat per level. The other two gears have only percent lines.
    switch (g) {
      case 0:
        if (gear_Armor_Ablity_1[g]) Set_Atk_Vs_Hp_Text(gear_Armor_Ablity_1[g], gear_Armor_Ablity_1_Value[g], 2);
        std::snprintf(b, sizeof b, "+%d%% Hp", static_cast<int>(3 * L));
        Put(gear_Armor_Ablity_2[g], b);
        break;
      case 1:
        if (gear_Armor_Ablity_1[g]) Set_Atk_Vs_Hp_Text(gear_Armor_Ablity_1[g], gear_Armor_Ablity_1_Value[g], 1);
        std::snprintf(b, sizeof b, "+%d%% Atk", static_cast<int>(3 * L));
        Put(gear_Armor_Ablity_2[g], b);
        break;
      case 2: {
        char v[24];
        // Half a percent per level needs a decimal on odd levels only, which the general form
        // provides: level 3 reads "+1.5% Crit" and level 4 "+2% Crit". The critical damage beside
        // it is a whole 4% per level, so 12% at level 3.
        General(v, sizeof v, 0.5f * static_cast<float>(L));
        std::snprintf(a, sizeof a, "+%s%% Crit", v);
        std::snprintf(b, sizeof b, "+%d%% Crit Dmg", static_cast<int>(4 * L));
        Put(gear_Armor_Ablity_1[g], a);
        Put(gear_Armor_Ablity_2[g], b);
        break;
      }
      default:
        std::snprintf(a, sizeof a, "+%d%% Extra res", static_cast<int>(3 * L));
        std::snprintf(b, sizeof b, "+%d%% Charge speed", static_cast<int>(3 * L));
        Put(gear_Armor_Ablity_1[g], a);
        Put(gear_Armor_Ablity_2[g], b);
        break;
    }
    // Gear_Level_Up charges exactly these two stored numbers, so the price on show and the price
    // paid stay the same. The level cap is not applied here but in Weigh_Gear_Buttons.
    gear_Armor_Button_Need_Gem_Value[g] = UpgradeRules::GearGemPrice(L);
    gear_Armor_Button_Need_Gold_Value[g] = UpgradeRules::GearGoldPrice(L);
    Number(gear_Armor_Button_Need_Gem_Text[g], gear_Armor_Button_Need_Gem_Value[g]);
    Number(gear_Armor_Button_Need_Gold_Text[g], gear_Armor_Button_Need_Gold_Value[g]);
    const Color c = UpgradeRules::GearColor(L);
    if (gear_Icon[g]) gear_Icon[g]->color = c;
    if (gear_Effect[g]) gear_Effect[g]->color = c;
  }
  Weigh_Gear_Buttons();
}

// A gear button is live only when the level is under the cap and both balances cover their price,
// the same conditions Gear_Level_Up checks before paying.
void Upgrade_Controller::Weigh_Gear_Buttons() {
  const Balances b = Wallet();
  for (std::size_t g = 0; g < 4; ++g)
    Look(gear_Armor_Level_Up_Image[g], gear_Armor_Level_Up_Button[g],
         level_Gear_Armor_Value[g] < UpgradeRules::kGearCap && b.gem >= gear_Armor_Button_Need_Gem_Value[g] &&
             b.gold >= gear_Armor_Button_Need_Gold_Value[g]);
}

// --- wish tab --------------------------------------------------------------------------------

void Upgrade_Controller::Set_Wish_Ball_Level_Up() {
  char buf[48];
  std::snprintf(buf, sizeof buf, "Wish lv.%d", static_cast<int>(level_Total_Wish));
  Put(banner_Upgrade_Text, buf);
  // The bonuses depend on the steps as well as on completed wishes, so they are worked out again
  // after each step.
  wish_Total_Ablity = UpgradeRules::WishBonuses(level_Total_Wish, level_Ball_Wish);
  // Ball i is lit once more than i steps are done: at 3 steps, balls 0, 1 and 2 are lit and the
  // other four are dim.
  for (std::size_t i = 0; i < wish_Ball_Image.size(); ++i)
    if (wish_Ball_Image[i]) wish_Ball_Image[i]->color = level_Ball_Wish > static_cast<int>(i) ? kLive : kUnlitBall;
  // Kept for Weigh_Wish_Button and Wish_Level_Up_Code, which compare the ball balance with this
  // field.
  wish_Need_Ball_Up_Value = UpgradeRules::WishPrice(level_Total_Wish, level_Ball_Wish);
  // Plain digits: the dearest step (3000) still fits without a thousands letter.
  std::snprintf(buf, sizeof buf, "%d", static_cast<int>(wish_Need_Ball_Up_Value));
  Put(wish_Need_Ball_Up_Text, buf);

  static constexpr std::array<const char*, 7> kLabel = {
      "% ATK", "% HP", "% Crit", "% Crit Dmg", "% Extra resources", "% Dodge", "% Charge Speed"};
  // The order must match both kLabel and wish_Total_Ablity, because one index picks the widget,
  // the number and the label.
  const std::array<Text*, 7> texts = {wish_Total_Atk_Text,
                                      wish_Total_Hp_Text,
                                      wish_Total_Crit_Text,
                                      wish_Total_Crit_Dmg_Text,
                                      wish_Total_Reflect_Text,
                                      wish_Total_Dodge_Text,
                                      wish_Total_Charge_Speed_Power_Text};
  for (std::size_t i = 0; i < 7; ++i) {
    std::snprintf(buf, sizeof buf, "  %d%s", static_cast<int>(wish_Total_Ablity[i]), kLabel[i]);
    Put(texts[i], buf);
  }
  // Must follow the normal drawing, which it overrides. The step count returns to 0 when a wish
  // completes, so after the last one the loop above has left every ball dim; here they are all lit
  // and the price becomes "Max".
  if (level_Total_Wish >= UpgradeRules::kWishMax) {
    Put(wish_Need_Ball_Up_Text, "Max");
    for (Image* ball : wish_Ball_Image)
      if (ball) ball->color = kLive;
  }
  Weigh_Wish_Button();
}

void Upgrade_Controller::Weigh_Wish_Button() {
  if (level_Total_Wish >= UpgradeRules::kWishMax) {
    // A finished wish: the button keeps its white look but cannot be pressed.
    if (level_Up_Wish_Image) level_Up_Wish_Image->color = kLive;
    if (level_Up_Wish_Button) level_Up_Wish_Button->interactable = false;
    return;
  }
  const bool live = Wallet().ball >= wish_Need_Ball_Up_Value;
  // Has to run before the red tint below, because it sets the image to white or grey itself and
  // would otherwise wipe the red out.
  Look(level_Up_Wish_Image, level_Up_Wish_Button, live);
  // The completing step shows red.
  if (live && level_Ball_Wish == 7 && level_Up_Wish_Image) level_Up_Wish_Image->color = Color::Red();
}

// --- transformation screen -------------------------------------------------------------------

void Upgrade_Controller::Check_Level_Up_Transform_Power() {
  // Starts from a dead button, so that a level outside the form range, which returns just below,
  // cannot leave it pressable.
  if (level_Up_Image) level_Up_Image->color = kDead;
  if (level_Up_Button) level_Up_Button->interactable = false;
  // The level is used as an index into the nine-entry form tables, so anything outside 0..kFormTop
  // must stop here.
  if (level_Tranform < 0 || level_Tranform > UpgradeRules::kFormTop) return;
  const auto f = static_cast<std::size_t>(level_Tranform);
  Put(ss_level_Up_Main_Text, kFormName[f]);
  // These lines appear at the first form with something to show: critical damage starts at form 4
  // with 10%, dodge at form 7 with 15%.
  Show(ss_Crit_Ablity_Object, level_Tranform >= 4);
  Show(ss_Dodge_Ablity_Object, level_Tranform >= 7);
  char buf[16];
  std::snprintf(buf, sizeof buf, "x%d", kFormMultiplier[f]);
  // Attack and health share one multiplier, so the same text goes into both slots; form 3 shows
  // "x6" twice.
  Put(ss_Ablity_Text[0], buf);
  Put(ss_Ablity_Text[1], buf);
  Put(ss_Ablity_Text[2], kFormCritText[f]);
  Put(ss_Ablity_Text[3], kFormDodgeText[f]);
  ss_Ablity_Value = {static_cast<float>(kFormMultiplier[f]), static_cast<float>(kFormMultiplier[f]), kFormCritDamage[f],
                     kFormDodge[f]};
  // Stored for Weigh_Transform_Button and SS_Transform_Level_Up, so both have to be set before the
  // weighing at the end. At the top form the texts read "Max" instead of these numbers.
  need_Ball_Level_Up_Value = UpgradeRules::FormBallPrice(level_Tranform);
  need_Gold_Level_Up_Value = UpgradeRules::FormGoldPrice(level_Tranform);
  if (level_Tranform == UpgradeRules::kFormTop) {
    Put(need_ball_level_Up_Text, "Max");
    Put(need_Gold_Level_Up_Text, "Max");
  } else {
    Number(need_ball_level_Up_Text, need_Ball_Level_Up_Value);
    Number(need_Gold_Level_Up_Text, need_Gold_Level_Up_Value);
  }
  // A form with no skin name leaves the figures wearing what they already have.
  if (!character_Skin[f].empty())
    for (Rig* figure : character_Skeleton)
      if (figure) figure->ApplySkin(character_Skin[f]);
  Weigh_Transform_Button();
}

// Here the top form is excluded, unlike in the range check of the rebuild: it can be displayed but
// has no next form to buy.
void Upgrade_Controller::Weigh_Transform_Button() {
  const Balances b = Wallet();
  Look(level_Up_Image, level_Up_Button,
       level_Tranform >= 0 && level_Tranform < UpgradeRules::kFormTop && b.ball >= need_Ball_Level_Up_Value &&
           b.gold >= need_Gold_Level_Up_Value);
}

// One purchase lowers balances that other screens also spend, so all four are weighed again. Each
// uses the prices from its own last rebuild, which stay valid because a level-up rebuilds the
// screen of the track it raised.
void Upgrade_Controller::Weigh_All_Buttons() {
  Weigh_Upgrade_Buttons();
  Weigh_Gear_Buttons();
  Weigh_Wish_Button();
  // For a level outside the form range the button is left alone, since
  // Check_Level_Up_Transform_Power has already switched it off.
  if (level_Tranform >= 0 && level_Tranform <= UpgradeRules::kFormTop) Weigh_Transform_Button();
}
