#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/Component.h"

class Text;
class Z_Main_Menu_Ui_Controller;

// The upgrade tracks and what they add up to. The levels come from the profile; each level gives
// a flat value or a percent, and these fold into seven totals and a power rating. The totals are
// process-wide so the battle, a different scene, fights with what the hub last computed.
//
// Prices, level-ups and the upgrade screen build on the same fields; the screen's text widgets
// are optional here, so the battle's direct-start path can compute totals without a hub.
class Upgrade_Controller : public Component {
 public:
  // Form 0..8: attack and health multiplier, critical damage and dodge added to the totals.
  static constexpr std::array<int, 9> kFormMultiplier = {1, 2, 4, 6, 8, 10, 13, 16, 20};
  static constexpr std::array<float, 9> kFormCritDamage = {0, 0, 0, 0, 10, 20, 30, 40, 50};
  static constexpr std::array<float, 9> kFormDodge = {0, 0, 0, 0, 0, 0, 0, 15, 30};
  static constexpr int kWishMax = 30;

  // Process-wide results of the last recount; never saved.
  static inline std::int32_t static_Total_Atk_Value = 0;
  static inline std::int32_t static_Total_Hp_Value = 0;
  static inline float static_Total_Crit_Phantram = 0;
  static inline float static_Total_Crit_Dmg_Phantram = 0;
  static inline float static_Total_Reflect_Phantram = 0;
  static inline float static_Total_Dodge_Phantram = 0;
  static inline float static_Total_Charge_Speed_Phantram = 0;
  static inline std::int32_t total_Power_Up = 0;

  // Reads every track level from the profile and works out what each level gives.
  void Load_Levels_From_Profile();
  // What the loaded levels give: flat attack and health, the gear stats, the wish bonuses.
  void Set_Values_From_Levels();
  // Recounts, shows and publishes the totals and the rating; keeps the best rating in the profile.
  void Set_Total_Ablity();
  // The share of the battle total that a flat attack (1) or health (2) value accounts for.
  void Set_Atk_Vs_Hp_Text(Text* atk_Hp_Text, float atk_Hp_Value, int this_Atk_Or_Hp);

  // Installs the totals as the battle's source of them (the battle never includes this class).
  static void BindOperations();

  // Loads the levels and recounts the totals without a screen and without storing the best
  // rating: what a battle started straight from a script or test needs.
  static void Compute_Totals_From_Profile();

  // --- tracks ---
  std::array<std::int32_t, 8> level_Upgrade_Ablity_Value{};  // attack, health, 3 ki, 3 skills
  std::array<std::int32_t, 8> upgrade_Ablity_Button_Need_Gold_Ball_Value{};
  std::array<std::int32_t, 2> upgrade_Ablity_Attack_Hp_Value{};  // flat attack, flat health
  std::array<std::int32_t, 4> level_Gear_Armor_Value{};          // armour, bracer, boots, earring
  std::array<std::int32_t, 4> gear_Armor_Button_Need_Gem_Value{};
  std::array<std::int32_t, 4> gear_Armor_Button_Need_Gold_Value{};
  std::array<float, 4> gear_Armor_Ablity_1_Value{};
  std::array<float, 4> gear_Armor_Ablity_2_Value{};
  std::int32_t level_Total_Wish = 0;  // completed wishes
  std::int32_t level_Ball_Wish = 0;   // steps into the current wish, 0..7
  std::array<std::int32_t, 7> wish_Total_Ablity{};
  std::int32_t wish_Need_Ball_Up_Value = 0;
  std::int32_t level_Tranform = 0;
  std::int32_t need_Ball_Level_Up_Value = 0;
  std::int32_t need_Gold_Level_Up_Value = 0;
  std::int32_t game_Story_Level = 0;
  Z_Main_Menu_Ui_Controller* z_Menu_Code = nullptr;

  // --- totals of this screen ---
  float total_Atk_Base = 0;
  float total_Atk_PhanTram = 0;
  std::int32_t total_Atk_Value = 0;
  float total_Hp_Base = 0;
  float total_Hp_PhanTram = 0;
  std::int32_t total_Hp_Value = 0;
  float total_Crit_PhanTram = 0;
  float total_Crit_Dmg_PhanTram = 0;
  float total_Reflect_PhanTram = 0;
  float total_Dodge_PhanTram = 0;
  float total_Charge_Speed_Power_PhanTram = 0;
  std::int32_t old_Total_Power_Up = 0;
  float x_Atk_Text = 0;
  float x_Hp_Text = 0;
  std::int32_t x_Atk_Hp_Tranform = 1;

  // Scene widgets; any may be absent.
  Text* total_Atk_Text = nullptr;
  Text* total_Hp_Text = nullptr;
  Text* total_Crit_Text = nullptr;
  Text* total_Crit_Dmg_Text = nullptr;
  Text* total_Reflect_Text = nullptr;
  Text* total_Dodge_Text = nullptr;
  Text* total_Charge_Speed_Power_Text = nullptr;
  Text* total_Power_Up_Text = nullptr;

 private:
  float AttackPercent() const;
  float HealthPercent() const;

  // Whether the totals above were computed in this process: a battle started afterwards reads
  // them as they are, one started straight from a script or test computes them itself.
  static inline bool totalsPublished_ = false;
  bool storeBestRating_ = true;
};

// The percent text of the totals panel: five spaces, the value in general form, "%".
void AppendPercentText(std::string& out, float percent);
