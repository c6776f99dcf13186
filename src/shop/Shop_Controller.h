#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/Component.h"

class Button;
class GameObject;
class Image;
class Text;
class Video_Ads;
class Z_Main_Menu_Ui_Controller;

// The shop panel of the hub, on the hub's object. Three tabs (gems, gold, free); gems buy gold at
// amounts that grow with the story level, or balls at fixed amounts; two rewarded videos pay 200
// gems or a story-scaled amount of gold. Every balance it changes is the hub's, changed the way
// the hub changes balances, with one flush per exchange.
class Shop_Controller : public Component {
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

  // --- data ---
  Video_Ads* video_Ads_Script = nullptr;
  Z_Main_Menu_Ui_Controller* z_Menu_Code_Shop = nullptr;
  GameObject* Shop_Notice = nullptr;  // scene
  GameObject* Free_Notice = nullptr;  // scene
  std::int32_t level_Story_And_Infinity_Score = 0;
  std::vector<Button*> main_Shop_Sellect_button;            // scene: gem, gold, free
  std::vector<Image*> main_Shop_Sellect_image;              // scene, same order
  std::vector<GameObject*> main_Shop_Sellected_Object;      // scene, same order
  std::array<Text*, kGoldAmounts> gold_In_Buy_Gold_Text{};  // scene: [0] the video, [1..4] the offers
  std::vector<std::int32_t> gold_In_Buy_Gold_Value;

 private:
  void Select_Tab(int tab);
  void Raise_Watch_Video();
  void Find_Companions();
};
