#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ads/VideoRewardPayer.h"
#include "core/Component.h"

class Button;
class GameObject;
class Image;
class Text;
class Purse;
class Video_Ads;

// The shop panel of the hub, on the hub's object. Three tabs (gems, gold, free); gems buy gold at
// amounts that grow with the story level, or balls at fixed amounts; two rewarded videos pay 200
// gems or a story-scaled amount of gold. Every balance it changes is the hub's, changed through
// the hub's Purse the way the hub changes balances, with one flush per exchange.
class Shop_Controller : public Component, public VideoRewardPayer {
 public:
  static constexpr int kGemTab = 0;
  static constexpr int kGoldTab = 1;
  static constexpr int kFreeTab = 2;
  static constexpr int kGoldAmounts = 5;
  static constexpr std::int32_t kVideoGems = 200;

  static void BindOperations();

  // The gold of row `index` (0 the video, 1 to 4 the gem offers) at story level `level`, in 32-bit
  // floats and truncated, as the shop shows it.
  static std::int32_t Gold_Amount(int index, std::int32_t level);

  void Start_Shop_Code(int a);
  void Set_Buy_Gold_Ui();

  void Shop_Gem_Sellected();
  void Shop_Gold_Sellected();
  void Shop_Free_Sellected();

  void Buy_Gold_1();
  void Buy_Gold_2();
  void Buy_Gold_3();
  void Buy_Gold_4();
  void Buy_Ball_1();
  void Buy_Ball_2();
  void Buy_Ball_3();
  void Buy_Ball_4();
  void Buy_Ball_5();
  void Set_Buy_Gold(std::int32_t gem, std::int32_t gold);
  void Set_Buy_Ball(std::int32_t gem, std::int32_t ball);

  void Watch_Video_To_Get_Gem();
  void Watch_Video_To_Get_Gold();
  void Add_Reward_Video_Get_Gem();
  void Add_Reward_Video_Get_Gold();
  bool Pays_Video_Reward(int code) const override { return code == 2 || code == 3; }
  void Pay_Video_Reward(int code) override { code == 2 ? Add_Reward_Video_Get_Gem() : Add_Reward_Video_Get_Gold(); }

  // --- data ---
  Video_Ads* video_Ads_Script = nullptr;
  Purse* z_Menu_Code_Shop = nullptr;  // the hub, on the same object
  GameObject* Shop_Notice = nullptr;  // scene
  GameObject* Free_Notice = nullptr;  // scene
  std::int32_t level_Story_And_Infinity_Score = 0;
  std::vector<Button*> main_Shop_Sellect_button;            // scene: gem, gold, free
  std::vector<Image*> main_Shop_Sellect_image;              // scene, same order
  std::vector<GameObject*> main_Shop_Sellected_Object;      // scene, same order
  std::array<Text*, kGoldAmounts> gold_In_Buy_Gold_Text{};  // scene: [0] the video, [1..4] the offers
  std::vector<std::int32_t> gold_In_Buy_Gold_Value;

  // --- the free gift tracks (Shop_Controller_Gifts.cpp) ---
  // Two tracks of seven one-time gifts on the free tab: one counts rewarded videos watched to the
  // end, one counts spins. A gift can be collected once its counter reaches its threshold.
  static constexpr int kGifts = 7;
  struct Gift_Track_Rule {
    const char* counterKey;
    std::array<const char*, kGifts> collectedKeys;
    std::array<std::int32_t, kGifts> thresholds;
    std::array<std::int32_t, kGifts> gems;  // each gift pays as many balls as gems
  };
  static const Gift_Track_Rule kWatch_Video_Track;
  static const Gift_Track_Rule kSpin_Track;

  void Set_Free_Watch_Video_Gift_Shop();
  void Set_Free_Spin_Gift_Shop();
  void Get_Watch_Video_Gif_1();
  void Get_Watch_Video_Gif_2();
  void Get_Watch_Video_Gif_3();
  void Get_Watch_Video_Gif_4();
  void Get_Watch_Video_Gif_5();
  void Get_Watch_Video_Gif_6();
  void Get_Watch_Video_Gif_7();
  void Get_Spin_Gif_1();
  void Get_Spin_Gif_2();
  void Get_Spin_Gif_3();
  void Get_Spin_Gif_4();
  void Get_Spin_Gif_5();
  void Get_Spin_Gif_6();
  void Get_Spin_Gif_7();
  void Set_Earn_Gif(std::int32_t gem, std::int32_t ball);

  std::vector<Button*> watch_Video_Collect_Button;  // scene, gift 1 first
  std::vector<Image*> watch_Video_Collect_Image;
  std::vector<Text*> free_Watch_Video_Total_dolar_Text;
  std::vector<GameObject*> free_Watch_Video_Total_Dolar_Text_Object;
  std::vector<GameObject*> free_Watch_Video_Total_Banner_Dolar_Object;
  std::vector<GameObject*> free_Watch_Video_Collider_Text_Object;
  std::vector<Text*> free_Watch_Video_Collider_Text;
  std::vector<GameObject*> watch_Video_Icon;
  std::int32_t total_Watch_Video = 0;
  std::vector<std::int32_t> watch_Video_Gift_Need_Value;
  std::vector<std::int32_t> watch_Video_Free_Gift_Get_In_Level;

  std::vector<Button*> spin_Collect_Button;
  std::vector<Image*> spin_Video_Collect_Image;
  std::vector<Text*> spin_Total_dolar_Text;
  std::vector<GameObject*> spin_Total_Dolar_Text_Object;
  std::vector<GameObject*> spin_Total_Banner_Dolar_Object;
  std::vector<GameObject*> spin_Collider_Text_Object;
  std::vector<Text*> spin_Collider_Text;
  std::vector<GameObject*> spin_Icon;
  std::int32_t total_Spin = 0;
  std::vector<std::int32_t> spin_Gift_Need_Value;
  std::vector<std::int32_t> spin_Gift_Get_In_Level;

  // The collect button's pictures: [0] normal, [1] collected.
  std::array<std::string, 2> lock_unlock_Collect_Sprite{"button_green", "button_light"};

 private:
  // One track's widgets and working arrays, by reference, so both tracks share one refresh.
  struct Gift_Track_View;
  Gift_Track_View Watch_Video_View();
  Gift_Track_View Spin_View();
  void New_Gift_Arrays();
  void Refresh_Gift_Track(const Gift_Track_Rule& rule, Gift_Track_View view, int track);
  void Collect_Gift(const Gift_Track_Rule& rule, Gift_Track_View view, int gift);
  std::array<bool, 2> gift_Waiting_{};  // per track, as of its latest refresh

  void Select_Tab(int tab);
  void Raise_Watch_Video();
  void Find_Companions();
};
