#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "core/Component.h"

class Animator;
class AudioSource;
class GameObject;
class Text;
struct AudioClip;
class Upgrade_Controller;

// The hub of the "Menu" scene. It owns the run-time copy of the three balances for as long as
// the menu runs, switches between the home panel and the five full-screen panels, shows the short
// reward popups every menu screen uses, plays the menu sounds and starts rewarded videos for the
// shop and the spin.
//
// Its companions sit on the same object and are found when the scene starts. The upgrade screen
// is a typed companion; the quest board, the shop, the daily timer and the video driver are
// reached through the operations they bind (Start_Quest_Code, Start_Shop_Code, Show_Video_Ads,
// Check_Spin), so each of them can arrive on its own without the hub changing.
//
// Changing a balance, the way every menu screen does it:
//   1. check the price against the hub's field (spending screens), then Change_Gold(-price);
//   2. (Change_* redraws the balance text and marks the balance key for writing)
//   3. optionally Set_Earn_Text_1_Value / _2_ to show the gain (plays the coin sound);
//   4. write the screen's own keys, then Profile_Store::Save() once, so the balance and what it
//      paid for land in the same flush.
class Z_Main_Menu_Ui_Controller : public Component {
 public:
  // Process-wide: the game mode (1 story, 2 infinity, 3 arena) and the pending video reward code.
  static inline int choose_Mode_Level = 1;
  static inline int score_Video_Watch = 0;

  static constexpr int kSinglePopups = 6;
  static constexpr int kPairPopups = 2;
  static constexpr int kTriplePopups = 2;

  static void BindOperations();

  void Awake() override;
  void Start() override;

  void Set_Value_Gem_Ball_Gold();
  void Get_Base_Vaue_Number();
  void RenDer_Text(std::string_view nothing_Text_1, Text* text_Get_Up, std::int32_t value_Text_Need_Render,
                   std::string_view nothing_Text_2 = {});

  // Panel switching; each shows exactly one of the six panels.
  void End_All_Canvas();
  void Open_Shop_Canvas();
  void Open_Upgrade_Canvas();
  void Open_Quest_Canvas();
  void Open_Play_Game_Canvas();
  void Open_Spin_Canvas();
  // Lifts the input blocker; only ever scheduled by the panel operations.
  void Lock_Menu_Scene();

  // Popups: kind 1 gem, 2 ball, 3 gold, 4 power.
  void Set_Earn_Text_1_Value(int set_Ani_1_Value, std::int32_t set_Value_1_Value);
  // Kind 1 gem and gold, 2 gem and ball, 3 ball and gold.
  void Set_Earn_Text_2_Value(int set_Ani_2_Value, std::int32_t set_Earn_2_Value_1, std::int32_t set_Earn_2_Value_2);
  // Gems, balls and gold.
  void Set_Earn_Text_3_Value(std::int32_t set_Earn_3_Value_1, std::int32_t set_Earn_3_Value_2,
                             std::int32_t set_Earn_3_Value_3);

  void Add_Sound_Incre_Ablity();
  void Add_Sound_Sellect_Button();
  void Add_Sound_Get_Coin();

  // Asks the rewarded-video driver for a video; the caller set score_Video_Watch first.
  void Watch_Video();

  // Adds `delta` (negative to spend) to a balance, redraws its text and marks its key for the
  // next flush. The result stays between 0 and 2147483647 instead of wrapping (Balance::Add).
  // Spending screens check the price first.
  void Change_Gem(std::int64_t delta);
  void Change_Ball(std::int64_t delta);
  void Change_Gold(std::int64_t delta);

  // --- scene references ---
  AudioSource* menu_Audio = nullptr;
  std::array<const AudioClip*, 3> menu_Audi_Clip{};  // level-up, button press, coin
  Animator* player_Ui_Ani = nullptr;
  bool is_Upgrade_Character_Active = false;
  Text* main_Banner_Text_1 = nullptr;
  GameObject* main_Banner_Text_2 = nullptr;
  GameObject* back_End_All_Canvas = nullptr;
  GameObject* menu_Ui = nullptr;
  GameObject* shop_Ui = nullptr;
  GameObject* upgrade_Ui = nullptr;
  GameObject* quest_Ui = nullptr;
  GameObject* play_Game_Ui = nullptr;
  GameObject* spin_Image = nullptr;
  GameObject* character_UI_Background = nullptr;
  GameObject* backGround_Lock = nullptr;
  Upgrade_Controller* upgrade_Contro = nullptr;

  float number_End_Text = 0;
  std::array<Animator*, kSinglePopups> earn_Text_1_Ani{};
  std::array<Text*, kSinglePopups> earn_Text_1_Text{};
  int score_Earn_Text_1 = 0;
  std::array<Animator*, kPairPopups> earn_Text_2_Ani{};
  std::array<Text*, kPairPopups * 2> earn_Text_2_Text{};
  int score_Earn_Text_2 = 0;
  std::array<Animator*, kTriplePopups> earn_Text_3_Ani{};
  std::array<Text*, kTriplePopups * 3> earn_Text_3_Text{};
  int score_Earn_Text_3 = 0;

  std::int32_t total_Gem = 0;
  Text* total_Gem_Text = nullptr;
  std::int32_t total_Ball = 0;
  Text* total_Ball_Text = nullptr;
  std::int32_t total_Gold = 0;
  Text* total_Gold_Text = nullptr;
  std::int32_t level_Story_To_Set_Gold = 0;

 private:
  void Set_Banner(bool homeBanner, std::string_view bannerText, bool backButton);
  // Shows exactly one panel with the upgrade backdrop as given, in the order the panels are
  // laid out: home, shop, upgrade, quest, play mode, backdrop, spin.
  void Show_Panel(GameObject* panel, bool backdrop);
  void Block_Input_For(float seconds);
  // Runs an operation that a companion on this object binds; false when none does yet.
  bool Call_Companion(std::string_view operation, int arg = 0);
  void Play_Menu_Clip(int index);
};
