#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "progression/UpgradeRules.h"

class Animator;
class Button;
class GameObject;
class Image;
class Rig;
class Text;
class Z_Main_Menu_Ui_Controller;

// The upgrade tracks and what they add up to. The levels come from the profile; each level gives
// a flat value or a percent, and these fold into seven totals and a power rating. The totals are
// process-wide so the battle, a different scene, fights with what the hub last computed.
//
// The upgrade panel of the hub is drawn from the same fields: three tabs (upgrade, gear, wish)
// and, beside the fighter figure, the transformation screen and the totals. Every widget is
// optional, so the battle's direct-start path can compute totals without a hub.
//
// A level-up, in order: pay the price shown at the row's last refresh, raise the level, rebuild
// the row's screen, play its burst, recount the totals (tracks that feed them) with the power
// gain popup, play the level-up sound, then flush the profile once. The balance and level keys
// are marked before anything can flush, so they always land together. Afterwards every other
// button of the panel is weighed against the new balances, and a level-up whose price the
// balances no longer cover does nothing: no balance ever goes below zero.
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
  // Works out this screen's totals from the loaded levels and returns the rating; shows,
  // publishes and stores nothing.
  std::int32_t Recount();
  // Recounts, shows and publishes the totals and the rating; keeps the best rating in the profile.
  void Set_Total_Ablity();
  // The share of the battle total that a flat attack (1) or health (2) value accounts for.
  void Set_Atk_Vs_Hp_Text(Text* atk_Hp_Text, float atk_Hp_Value, int this_Atk_Or_Hp);

  // Installs the totals as the battle's source of them (the battle never includes this class)
  // and binds the panel's operations.
  static void BindOperations();

  // The power rating a set of levels gives, with no screen and no profile: what a planner
  // weighing one upgrade against another needs.
  static std::int32_t PowerRatingOf(const TrackLevels& levels);
  TrackLevels Levels() const;

  // --- the panel ---
  void Start_Upgrade_Code();
  void Open_Upgrades_Menu();
  void Open_Gear_Menu();
  void Open_Wish_Menu();
  void Set_Skill_Level_Up();
  void Set_Gear_Level_Up();
  void Set_Wish_Ball_Level_Up();
  void Check_Level_Up_Transform_Power();
  void Check_Old_Power_Up_And_New_Power_Up();

  // --- level-ups, one per row button ---
  void Up_1_Attack_Level_Up();
  void Up_2_Hp_Level_Up();
  void Up_3_Super_Ki_Level_Up();
  void Up_4_Master_Ki_Level_Up();
  void Up_5_God_Ki_Level_Up();
  void Up_6_Skill_1_Level_Up();
  void Up_7_Skill_2_Level_Up();
  void Up_8_Skill_3_Level_Up();
  void Armor_Gear_Level_Up();
  void Bracer_Gear_Level_Up();
  void Boots_Gear_Level_Up();
  void Earring_Gear_Level_Up();
  void Wish_Level_Up_Code();
  void SS_Transform_Level_Up();

  // A press on a dead level-up button says which balances fall short of its price (nothing for
  // a complete or locked track: its row says so). Listen_For_Refused_Presses hooks every
  // level-up button of the panel up to it, once, when the scene is wired.
  void Say_What_Is_Short(Track track);
  void Listen_For_Refused_Presses();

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

  // --- scene widgets; any may be absent ---
  Text* banner_Upgrade_Text = nullptr;
  std::array<Image*, 3> upgrade_Image_Array{};
  std::array<Button*, 3> upgrade_Button_Array{};
  std::array<GameObject*, 3> upgrade_Object_Array{};
  std::string upgrade_Sprite_Lock = "tab_off";
  std::string upgrade_Sprite_Unlock = "tab_on";
  std::vector<Rig*> character_Skeleton;         // the figures wearing the current form
  std::array<std::string, 9> character_Skin{};  // skin of each form
  Text* ss_level_Up_Main_Text = nullptr;
  std::array<Text*, 4> ss_Ablity_Text{};
  std::array<float, 4> ss_Ablity_Value{};
  GameObject* ss_Crit_Ablity_Object = nullptr;
  GameObject* ss_Dodge_Ablity_Object = nullptr;
  Text* need_ball_level_Up_Text = nullptr;
  Text* need_Gold_Level_Up_Text = nullptr;
  Image* level_Up_Image = nullptr;
  Button* level_Up_Button = nullptr;
  std::array<Animator*, 8> skill_Effect_Upgrades{};
  std::array<GameObject*, 3> need_Pass_Story_To_Unlock_Mode_Object{};
  std::array<Text*, 8> level_Upgrade_Ablity_Text{};
  std::array<Text*, 8> upgrade_Ablity_Ablity_1{};
  std::array<Image*, 8> upgrade_Ablity_Level_Up_Image{};
  std::array<Button*, 8> upgrade_Ablity_Level_Up_Button{};
  std::array<Text*, 8> upgrade_Ablity_Button_Need_Gold_Ball_Text{};
  std::array<Animator*, 4> gear_Effect_Upgrades{};
  std::array<Text*, 4> level_Gear_Armor_Text{};
  std::array<Text*, 4> gear_Armor_Ablity_1{};
  std::array<Text*, 4> gear_Armor_Ablity_2{};
  std::array<Image*, 4> gear_Armor_Level_Up_Image{};
  std::array<Button*, 4> gear_Armor_Level_Up_Button{};
  std::array<Text*, 4> gear_Armor_Button_Need_Gold_Text{};
  std::array<Text*, 4> gear_Armor_Button_Need_Gem_Text{};
  std::array<Image*, 4> gear_Icon{};
  std::array<Image*, 4> gear_Effect{};
  std::array<Animator*, 7> wish_Effect_Upgrades{};
  Text* wish_Total_Atk_Text = nullptr;
  Text* wish_Total_Hp_Text = nullptr;
  Text* wish_Total_Crit_Text = nullptr;
  Text* wish_Total_Crit_Dmg_Text = nullptr;
  Text* wish_Total_Reflect_Text = nullptr;
  Text* wish_Total_Dodge_Text = nullptr;
  Text* wish_Total_Charge_Speed_Power_Text = nullptr;
  std::array<Image*, 7> wish_Ball_Image{};
  Text* wish_Need_Ball_Up_Text = nullptr;
  Image* level_Up_Wish_Image = nullptr;
  Button* level_Up_Wish_Button = nullptr;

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
  Balances Wallet() const;
  // The live/dead look and state of every button of the panel, weighed against the balances.
  void Weigh_Upgrade_Buttons();
  void Weigh_Gear_Buttons();
  void Weigh_Wish_Button();
  void Weigh_Transform_Button();
  void Weigh_All_Buttons();
  void Choose_Tab(int tab);
  // The shared steps of a row level-up (rows 0..7) and a gear level-up.
  void Row_Level_Up(int row);
  void Gear_Level_Up(int gear);
  void Finish_Level_Up();
};

// The percent text of the totals panel: five spaces, the value in general form, "%".
void AppendPercentText(std::string& out, float percent);
