#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "ads/Reward_Video_Ads.h"
#include "ads/VideoRewardPayer.h"
#include "core/Component.h"
#include "shop/Purse.h"
#include "shop/SpinPanel.h"

class Animator;
class AudioSource;
class GameObject;
class Text;
struct AudioClip;
class Upgrade_Controller;
class Image;
class Time_Controller;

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
// It is the shop's purse, the spin timer's panel and the payee of a video spin (shop/Purse.h,
// shop/SpinPanel.h, ads/VideoRewardPayer.h): the shop, the timer and the ads see only those, so the
// hub can include them and not the other way round.
class Z_Main_Menu_Ui_Controller : public Component, public Purse, public SpinPanel, public VideoRewardPayer {
 public:
  // Process-wide: the game mode (1 story, 2 infinity, 3 arena) and the pending video reward code.
  static inline int choose_Mode_Level = 1;
  static inline int& score_Video_Watch = Reward_Video_Ads::score_Video_Watch;

  static constexpr int kSinglePopups = 6;
  static constexpr int kPairPopups = 2;
  static constexpr int kTriplePopups = 2;

  static void BindOperations();

  void Awake() override;
  void Start() override;
  // The wheel of the lucky spin turns here, once per logic tick, and popups held back while an
  // ad covered the hub come out.
  void Update() override;

  void Set_Value_Gem_Ball_Gold();
  void Get_Base_Vaue_Number();
  void RenDer_Text(std::string_view nothing_Text_1, Text* text_Get_Up, std::int32_t value_Text_Need_Render,
                   std::string_view nothing_Text_2 = {}) override;

  // Panel switching; each shows exactly one of the six panels.
  void End_All_Canvas();
  void Open_Shop_Canvas();
  void Open_Upgrade_Canvas();
  void Open_Quest_Canvas();
  void Open_Play_Game_Canvas();
  void Open_Spin_Canvas();
  void Open_Settings_Canvas();
  // Lifts the input blocker; only ever scheduled by the panel operations.
  void Lock_Menu_Scene();

  // Popups: kind 1 gem, 2 ball, 3 gold, 4 power.
  void Set_Earn_Text_1_Value(int set_Ani_1_Value, std::int32_t set_Value_1_Value) override;
  // Kind 1 gem and gold, 2 gem and ball, 3 ball and gold.
  void Set_Earn_Text_2_Value(int set_Ani_2_Value, std::int32_t set_Earn_2_Value_1,
                             std::int32_t set_Earn_2_Value_2) override;
  // Gems, balls and gold.
  void Set_Earn_Text_3_Value(std::int32_t set_Earn_3_Value_1, std::int32_t set_Earn_3_Value_2,
                             std::int32_t set_Earn_3_Value_3);
  // Every popup still showing goes back to hidden (a new one is about to show).
  void Hide_Earn_Popups();

  void Add_Sound_Incre_Ablity();
  void Add_Sound_Sellect_Button();
  void Add_Sound_Get_Coin();

  // Asks the rewarded-video driver for a video; the caller set score_Video_Watch first.
  void Watch_Video();
  // Sets score_Video_Watch to `code`, then Watch_Video.
  void Ask_Reward_Video(int code) override;

  void Say_Too_Few(bool gems, bool balls, bool gold) override;
  // A press for a video that is not ready yet (the driver asks for one meanwhile).
  void Say_Video_Not_Ready();
  static constexpr float kNoticeSeconds = 1.6f;
  static constexpr const char* kVideoNotReady = "No video yet, try again soon";

  // Adds `delta` (negative to spend) to a balance, redraws its text and marks its key for the
  // next flush. The result stays between 0 and 2147483647 instead of wrapping (Balance::Add).
  // Spending screens check the price first.
  void Change_Gem(std::int64_t delta) override;
  void Change_Ball(std::int64_t delta) override;
  void Change_Gold(std::int64_t delta) override;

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
  GameObject* settings_Ui = nullptr;
  GameObject* character_UI_Background = nullptr;
  GameObject* backGround_Lock = nullptr;
  // The short notice that a price is out of reach; any may be absent.
  GameObject* purse_Notice = nullptr;
  Text* purse_Notice_Text = nullptr;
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

  std::int32_t Gems() const override { return total_Gem; }
  std::int32_t Balls() const override { return total_Ball; }
  std::int32_t total_Gem = 0;
  Text* total_Gem_Text = nullptr;
  std::int32_t total_Ball = 0;
  Text* total_Ball_Text = nullptr;
  std::int32_t total_Gold = 0;
  Text* total_Gold_Text = nullptr;
  std::int32_t level_Story_To_Set_Gold = 0;

  // --- the daily lucky spin (Z_Main_Menu_Ui_Controller_Spin.cpp) ---
  // Slot n of the wheel covers the angles [45 (n - 1), 45 n); the last one includes 360.
  static int Slot_For_Angle(float angle);
  // What slot 1..8 pays with multiplier X at story level L: the currency (1 gem, 2 ball, 3 gold)
  // and the amount (gold in 32-bit floats, in the written order, truncated).
  struct Spin_Reward {
    int currency;
    std::int32_t amount;
  };
  static Spin_Reward Spin_Reward_For(int slot, int multiplier, int storyLevel);

  void Check_Spin();
  void Active_Spin_Free_Or_Watch_And_notice(int a) override;
  void Watch_Video_Ads_For_Spin();
  void Add_Reward_Video_Spin();
  bool Pays_Video_Reward(int code) const override { return code == 1; }
  void Pay_Video_Reward(int) override { Add_Reward_Video_Spin(); }
  void Spin_Begin_Active();
  void Show_Spin_Image_Reward();
  void End_Spin_Tap_To_Rewards();

  Image* spin_Notice_Image = nullptr;
  GameObject* spin_Rotation_Object = nullptr;
  GameObject* spin_Free_Button = nullptr;
  GameObject* spin_Watch_Video_Button = nullptr;
  GameObject* spin_Rewards_1x_Image = nullptr;
  Text* spin_Rewards_1x_Text = nullptr;
  std::array<Image*, 8> spin_Rewards_Sprite_Icon{};
  Image* spin_Rewards_Sprite_Image = nullptr;
  int score_Spin_Rotation = 0;
  int is_Spin_Incret_Or_Dec_Value = 0;
  float speed_Spin_Rotation = 0;
  float time_Spin_Rotation_Incret = 0;
  float time_Spin_Rotation_Dec = 0;
  Time_Controller* time_Contro = nullptr;
  int spin_Save_Value = 0;
  GameObject* spin_Bonus_Notice_Object = nullptr;
  GameObject* bonus_Spin_Text_Object = nullptr;
  GameObject* watch_Spin_Text_Object = nullptr;
  int solan_Watch_Spin_Per_Day = 0;
  Text* solan_Watch_Spin_Text = nullptr;
  GameObject* bonus_Reward_End_Text_Object = nullptr;
  bool is_Free_Spin = false;
  bool spin_In_Play = false;  // from the spin's start until its reward is taken
  int free_Spin_Bonus_X_Time = 20;
  // The amount under each slot's icon on the wheel, redrawn when the multiplier or level changes.
  std::array<Text*, 8> spin_Slot_Amount_Text{};

 private:
  void Turn_Spin_Wheel();
  void Show_Spin_Slot_Amounts();
  int shownSlotMultiplier_ = 0;
  int shownSlotLevel_ = -1;

  // Popups asked for while an ad card covers the hub, played once it is gone.
  struct HeldPopup {
    int family, kind;  // family 1, 2 or 3 amounts
    std::int32_t a, b, c;
  };
  static constexpr int kHeldPopups = 4;
  std::array<HeldPopup, kHeldPopups> held_{};
  int heldPopups_ = 0;
  bool Hold_Popup(int family, int kind, std::int32_t a, std::int32_t b, std::int32_t c);
  void Play_Held_Popups();
  // Shows the short notice for a moment; a newer one replaces it and starts its time again.
  void Say_Notice(std::string_view text);

  void Set_Banner(bool homeBanner, std::string_view bannerText, bool backButton);
  // Shows exactly one panel with the upgrade backdrop as given, in the order the panels are
  // laid out: home, shop, upgrade, quest, play mode, backdrop, spin, settings.
  void Show_Panel(GameObject* panel, bool backdrop);
  void Block_Input_For(float seconds);
  // Runs an operation that a companion on this object binds; false when none does yet.
  bool Call_Companion(std::string_view operation, int arg = 0);
  void Play_Menu_Clip(int index);
};
