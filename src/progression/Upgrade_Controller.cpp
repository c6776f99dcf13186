/*
 * Turns saved upgrade levels into a fighter's totals and a single power rating, shows them and
 * publishes them through static fields. Levels flow one way: Load_Levels_From_Profile fills them,
 * Set_Values_From_Levels derives the gear, base and wish values, and Recount combines those into
 * totals. Set_Total_Ablity runs Recount, then writes the labels, the statics and, if allowed, the
 * best rating in the profile. After any change of level the derived values must be refreshed
 * before a recount, or the totals describe the old levels. Scratch controllers reuse the same path
 * for battles and planners.
 */
#include "progression/Upgrade_Controller.h"

#include <cstdio>
#include <string>

#include "battle/StatTotals.h"
#include "core/Bindings.h"
#include "profile/NumberText.h"
#include "profile/Profile_Store.h"
#include "ui/Text.h"

namespace {

constexpr const char* kFivespaces = "     ";

void ShowPercent(Text* text, float percent) {
  if (!text) return;
  std::string s;
  AppendPercentText(s, percent);
  text->SetText(s);
}

}  // namespace

// Appends to out without clearing it. The %.7g format drops trailing zeros, so 3 reads "3%" and a
// half step reads "0.5%", each after five spaces. At seven significant digits the longest result
// fits well within the buffer.
void AppendPercentText(std::string& out, float percent) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(percent));
  out += kFivespaces;
  out += buf;
  out += '%';
}

// The key order must match the Track order, since the same arrays are handed out as TrackLevels
// rows and gear. Deriving the values at the end means a load never leaves them stale.
void Upgrade_Controller::Load_Levels_From_Profile() {
  static constexpr const char* kRowKeys[8] = {"ATTACK_LEVEL", "HP_LEVEL", "SUPER_KAI_O", "MASTER_KAI_O",
                                              "GOD_KAI_O",    "SKILL_1",  "SKILL_2",     "SKILL_3"};
  static constexpr const char* kGearKeys[4] = {"ARMOR_LEVEL", "BRACER_LEVEL", "BOOTS_LEVEL", "EARRING_LEVEL"};
  for (int i = 0; i < 8; ++i) level_Upgrade_Ablity_Value[i] = Profile_Store::GetLevel(kRowKeys[i]);
  for (int i = 0; i < 4; ++i) level_Gear_Armor_Value[i] = Profile_Store::GetLevel(kGearKeys[i]);
  level_Total_Wish = Profile_Store::GetLevel("WISH_LEVEL");
  level_Ball_Wish = Profile_Store::GetLevel("WISH_BALL_LEVEL");
  level_Tranform = Profile_Store::GetInt("CHARACTER_LEVEL_TRANSFORM");
  game_Story_Level = Profile_Store::GetLevel("LEVEL_STORY");
  Set_Values_From_Levels();
}

// Uses only the attack and health rows, the gear and the wish; ki and skill levels do not enter
// the totals. Nothing is shown or published here.
void Upgrade_Controller::Set_Values_From_Levels() {
  const std::int32_t atk = level_Upgrade_Ablity_Value[0];
  const std::int32_t hp = level_Upgrade_Ablity_Value[1];
  // Level 1 gives 43 attack and, on the next line, 1300 health.
  upgrade_Ablity_Attack_Hp_Value[0] = 3 * atk + 40;
  upgrade_Ablity_Attack_Hp_Value[1] = 100 * hp + 1200;

  // Each gear gives two stats; the float forms keep the half-percent steps of the boots.
  const auto L = [&](int g) { return static_cast<float>(level_Gear_Armor_Value[g]); };
  gear_Armor_Ablity_1_Value[0] = 200 * L(0) + 1000;  // armour: flat health
  gear_Armor_Ablity_2_Value[0] = 3 * L(0);           // health %
  gear_Armor_Ablity_1_Value[1] = 2 * L(1) + 10;      // bracer: flat attack
  gear_Armor_Ablity_2_Value[1] = 3 * L(1);           // attack %
  gear_Armor_Ablity_1_Value[2] = 0.5f * L(2);        // boots: critical chance %
  gear_Armor_Ablity_2_Value[2] = 4 * L(2);           // critical damage %
  gear_Armor_Ablity_1_Value[3] = 3 * L(3);           // earring: extra resources %
  gear_Armor_Ablity_2_Value[3] = 3 * L(3);           // charge speed %

  wish_Total_Ablity = UpgradeRules::WishBonuses(level_Total_Wish, level_Ball_Wish);
}

// Bracer plus wish: at bracer level 1 with W = 2 and S = 7 this is 3 + 30 = 33. Recount and the
// single-stat labels both call it, so they apply the same percentage.
float Upgrade_Controller::AttackPercent() const {
  return gear_Armor_Ablity_2_Value[1] + static_cast<float>(wish_Total_Ablity[0]);
}

float Upgrade_Controller::HealthPercent() const {
  return gear_Armor_Ablity_2_Value[0] + static_cast<float>(wish_Total_Ablity[1]);
}

// Needs Set_Values_From_Levels to have run for the current levels. It writes the total fields of
// this object only and returns the rating, leaving labels, statics and profile to the caller.
std::int32_t Upgrade_Controller::Recount() {
  total_Atk_PhanTram = AttackPercent();
  total_Atk_Base = gear_Armor_Ablity_1_Value[1] + static_cast<float>(upgrade_Ablity_Attack_Hp_Value[0]);
  total_Hp_PhanTram = HealthPercent();
  total_Hp_Base = gear_Armor_Ablity_1_Value[0] + static_cast<float>(upgrade_Ablity_Attack_Hp_Value[1]);

  // These percentages are assigned afresh on each call. The form bonuses further down use +=, so
  // without this reset they would pile up with every recount.
  total_Crit_PhanTram = gear_Armor_Ablity_1_Value[2] + static_cast<float>(wish_Total_Ablity[2]);
  total_Crit_Dmg_PhanTram = gear_Armor_Ablity_2_Value[2] + static_cast<float>(wish_Total_Ablity[3]);
  total_Reflect_PhanTram = gear_Armor_Ablity_1_Value[3] + static_cast<float>(wish_Total_Ablity[4]);
  total_Dodge_PhanTram = static_cast<float>(wish_Total_Ablity[5]);
  total_Charge_Speed_Power_PhanTram = gear_Armor_Ablity_2_Value[3] + static_cast<float>(wish_Total_Ablity[6]);

  // The percentage applies to the whole base, flat gear included: at fresh levels 12 + 43 = 55,
  // and 3% more makes 56.65.
  const float attack = total_Atk_Base + total_Atk_Base * (total_Atk_PhanTram / 100.0f);
  const float health = total_Hp_Base + total_Hp_Base * (total_Hp_PhanTram / 100.0f);

  // An unknown form keeps the totals as they were rather than guessing a multiplier.
  if (level_Tranform >= 0 && level_Tranform <= 8) {
    const float mult = static_cast<float>(kFormMultiplier[level_Tranform]);
    // The fraction is dropped after the form multiplier, not before it, so a larger form also
    // multiplies the part below one.
    total_Atk_Value = static_cast<std::int32_t>(attack * mult);
    total_Hp_Value = static_cast<std::int32_t>(health * mult);
    total_Crit_Dmg_PhanTram += kFormCritDamage[level_Tranform];
    total_Dodge_PhanTram += kFormDodge[level_Tranform];
  }

  // Single precision, added left to right: the rating must match the figure players compare.
  float rating = static_cast<float>(20 * total_Atk_Value + 5 * total_Hp_Value);
  rating += 2460.0f * total_Crit_PhanTram;
  rating += 700.0f * total_Crit_Dmg_PhanTram;
  rating += 1800.0f * total_Reflect_PhanTram;
  rating += 2250.0f * total_Dodge_PhanTram;
  rating += 1750.0f * total_Charge_Speed_Power_PhanTram;
  return static_cast<std::int32_t>(rating);
}

// Recount has to come first, because everything after it reads the fields it fills. Labels may be
// null and are then skipped, while the statics are still published.
void Upgrade_Controller::Set_Total_Ablity() {
  const std::int32_t rating = Recount();
  if (total_Atk_Text) RenderNumberText(total_Atk_Text, total_Atk_Value, kFivespaces);
  if (total_Hp_Text) RenderNumberText(total_Hp_Text, total_Hp_Value, kFivespaces);
  ShowPercent(total_Crit_Text, total_Crit_PhanTram);
  ShowPercent(total_Crit_Dmg_Text, total_Crit_Dmg_PhanTram);
  ShowPercent(total_Reflect_Text, total_Reflect_PhanTram);
  ShowPercent(total_Dodge_Text, total_Dodge_PhanTram);
  ShowPercent(total_Charge_Speed_Power_Text, total_Charge_Speed_Power_PhanTram);

  total_Power_Up = rating;
  if (total_Power_Up_Text) RenderNumberText(total_Power_Up_Text, total_Power_Up);

  // The statics outlive this controller, which is how a short-lived scratch object can leave its
  // totals behind for other code.
  static_Total_Atk_Value = total_Atk_Value;
  static_Total_Hp_Value = total_Hp_Value;
  static_Total_Crit_Phantram = total_Crit_PhanTram;
  static_Total_Crit_Dmg_Phantram = total_Crit_Dmg_PhanTram;
  static_Total_Reflect_Phantram = total_Reflect_PhanTram;
  static_Total_Dodge_Phantram = total_Dodge_PhanTram;
  static_Total_Charge_Speed_Phantram = total_Charge_Speed_Power_PhanTram;

  // Set once the statics are filled, so whoever sees the flag finds a full set of totals.
  totalsPublished_ = true;

  // The stored rating only ever rises here, and an equal one causes no write. With
  // storeBestRating_ off, the profile is not even read.
  if (storeBestRating_ && Profile_Store::GetInt("Q_HIGHTES_POWER") < total_Power_Up) {
    Profile_Store::SetInt("Q_HIGHTES_POWER", total_Power_Up);
    Profile_Store::Save();
  }
}

// Shows what one flat amount is worth after percentages and form: 3 attack with 3% and a
// multiplier of 1 gives 3.09, shown as "+3 Atk". Selector 1 means attack and 2 means health; any
// other value leaves the label alone.
void Upgrade_Controller::Set_Atk_Vs_Hp_Text(Text* atk_Hp_Text, float atk_Hp_Value, int this_Atk_Or_Hp) {
  x_Atk_Text = AttackPercent() / 100.0f;
  x_Hp_Text = HealthPercent() / 100.0f;
  // For a form outside 0..8 the multiplier from the previous call stays in use.
  if (level_Tranform >= 0 && level_Tranform <= 8) x_Atk_Hp_Tranform = kFormMultiplier[level_Tranform];
  const float mult = static_cast<float>(x_Atk_Hp_Tranform);
  if (this_Atk_Or_Hp == 1) {
    const auto v = static_cast<std::int32_t>((x_Atk_Text * atk_Hp_Value + atk_Hp_Value) * mult);
    // One space only, written like the percent lines beside it ("+3% Atk"): the sign sits on the
    // number and the label follows it as a word.
    RenderNumberText(atk_Hp_Text, v, "+", " Atk");
  } else if (this_Atk_Or_Hp == 2) {
    const auto v = static_cast<std::int32_t>((x_Hp_Text * atk_Hp_Value + atk_Hp_Value) * mult);
    RenderNumberText(atk_Hp_Text, v, "+", " Hp");
  }
}

// The flag must be cleared before Set_Total_Ablity, which is where the best rating would be saved.
// The results survive in the static fields after the scratch object is gone.
void Upgrade_Controller::Compute_Totals_From_Profile() {
  Upgrade_Controller scratch;
  scratch.storeBestRating_ = false;  // the hub's to store; a battle writes only its result
  scratch.Load_Levels_From_Profile();
  scratch.Set_Total_Ablity();
}

// Returns a copy in the form UpgradeRules works on, so raising a level in it does not touch this
// controller.
TrackLevels Upgrade_Controller::Levels() const {
  TrackLevels lv;
  lv.rows = level_Upgrade_Ablity_Value;
  lv.gear = level_Gear_Armor_Value;
  lv.wish = level_Total_Wish;
  lv.wishStep = level_Ball_Wish;
  lv.form = level_Tranform;
  lv.storyLevel = game_Story_Level;
  return lv;
}

// The story level is not copied because neither of the two calculations below reads it. Calling
// Recount instead of Set_Total_Ablity is what keeps the statics and the profile untouched.
std::int32_t Upgrade_Controller::PowerRatingOf(const TrackLevels& levels) {
  // A scratch controller keeps one formula for the panel and for planners; nothing is published
  // or stored.
  Upgrade_Controller u;
  u.level_Upgrade_Ablity_Value = levels.rows;
  u.level_Gear_Armor_Value = levels.gear;
  u.level_Total_Wish = levels.wish;
  u.level_Ball_Wish = levels.wishStep;
  u.level_Tranform = levels.form;
  u.Set_Values_From_Levels();
  return u.Recount();
}

void Upgrade_Controller::BindOperations() {
  // The three entries are how to compute the totals, how to read the extra resources percentage
  // and whether totals have been published. The lambdas read the statics when called, so they give
  // the latest published values.
  StatTotals::Install(
      {&Compute_Totals_From_Profile, [] { return static_Total_Reflect_Phantram; }, [] { return totalsPublished_; }});
  using U = Upgrade_Controller;
  const char* k = "Upgrade_Controller";
  // The quoted names are what each method is registered under. They are plain strings, so renaming
  // a method does not change them and the compiler will not notice a mismatch.
  Bindings::Bind<U>(k, "Start_Upgrade_Code", &U::Start_Upgrade_Code);
  Bindings::Bind<U>(k, "Open_Upgrades_Menu", &U::Open_Upgrades_Menu);
  Bindings::Bind<U>(k, "Open_Gear_Menu", &U::Open_Gear_Menu);
  Bindings::Bind<U>(k, "Open_Wish_Menu", &U::Open_Wish_Menu);
  Bindings::Bind<U>(k, "Up_1_Attack_Level_Up", &U::Up_1_Attack_Level_Up);
  Bindings::Bind<U>(k, "Up_2_Hp_Level_Up", &U::Up_2_Hp_Level_Up);
  Bindings::Bind<U>(k, "Up_3_Super_Ki_Level_Up", &U::Up_3_Super_Ki_Level_Up);
  Bindings::Bind<U>(k, "Up_4_Master_Ki_Level_Up", &U::Up_4_Master_Ki_Level_Up);
  Bindings::Bind<U>(k, "Up_5_God_Ki_Level_Up", &U::Up_5_God_Ki_Level_Up);
  Bindings::Bind<U>(k, "Up_6_Skill_1_Level_Up", &U::Up_6_Skill_1_Level_Up);
  Bindings::Bind<U>(k, "Up_7_Skill_2_Level_Up", &U::Up_7_Skill_2_Level_Up);
  Bindings::Bind<U>(k, "Up_8_Skill_3_Level_Up", &U::Up_8_Skill_3_Level_Up);
  Bindings::Bind<U>(k, "Armor_Gear_Level_Up", &U::Armor_Gear_Level_Up);
  Bindings::Bind<U>(k, "Bracer_Gear_Level_Up", &U::Bracer_Gear_Level_Up);
  Bindings::Bind<U>(k, "Boots_Gear_Level_Up", &U::Boots_Gear_Level_Up);
  Bindings::Bind<U>(k, "Earring_Gear_Level_Up", &U::Earring_Gear_Level_Up);
  Bindings::Bind<U>(k, "Wish_Level_Up_Code", &U::Wish_Level_Up_Code);
  Bindings::Bind<U>(k, "SS_Transform_Level_Up", &U::SS_Transform_Level_Up);
}
