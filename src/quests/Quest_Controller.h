#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/Component.h"
#include "quests/QuestTable.h"

class Animator;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Z_Main_Menu_Ui_Controller;

// The quest board, a panel of the hub. It counts nothing itself: each opening reads the tiers
// and the counters other screens and the battle keep in the profile, and the only thing it
// changes is a claim (reward into the hub's balance, the quest one tier on).
//
// Rows are refreshed in order 1..12 after every row was first reset to "waiting", so the badge
// ends up shown exactly when some row can be claimed. A claim does not re-read the counters; the
// enabled claim button is its only guard.
class Quest_Controller : public Component {
 public:
  static constexpr int kRows = QuestTable::kQuests;

  static void BindOperations();

  void Start_Quest_Code();
  void Get_Quest_Value();
  void Check_Quest();

  void Set_Quest_1() { Set_Quest(0); }
  void Set_Quest_2() { Set_Quest(1); }
  void Set_Quest_3() { Set_Quest(2); }
  void Set_Quest_4() { Set_Quest(3); }
  void Set_Quest_5() { Set_Quest(4); }
  void Set_Quest_6() { Set_Quest(5); }
  void Set_Quest_7() { Set_Quest(6); }
  void Set_Quest_8() { Set_Quest(7); }
  void Set_Quest_9() { Set_Quest(8); }
  void Set_Quest_10() { Set_Quest(9); }
  void Set_Quest_11() { Set_Quest(10); }
  void Set_Quest_12() { Set_Quest(11); }

  void Clam_Quest_1() { Clam_Quest(0); }
  void Clam_Quest_2() { Clam_Quest(1); }
  void Clam_Quest_3() { Clam_Quest(2); }
  void Clam_Quest_4() { Clam_Quest(3); }
  void Clam_Quest_5() { Clam_Quest(4); }
  void Clam_Quest_6() { Clam_Quest(5); }
  void Clam_Quest_7() { Clam_Quest(6); }
  void Clam_Quest_8() { Clam_Quest(7); }
  void Clam_Quest_9() { Clam_Quest(8); }
  void Clam_Quest_10() { Clam_Quest(9); }
  void Clam_Quest_11() { Clam_Quest(10); }
  void Clam_Quest_12() { Clam_Quest(11); }

  // Scene references; arrays are indexed by row 0..11 (quest 1 is row 0).
  Z_Main_Menu_Ui_Controller* z_Menu_Code_Quest = nullptr;
  GameObject* notice_Quest_Object = nullptr;
  std::array<Animator*, kRows> earn_Quest_Effect_Ani{};
  // Style-sheet pictures of the claim button while waiting and while claimable.
  std::string lock_Quest = "quest_claim_locked";
  std::string unlock_Quest = "quest_claim_ready";
  std::array<Image*, kRows> bg_Quest_Image{};
  std::array<Text*, kRows> level_Need_Value_Quest_Text{};
  std::array<std::int32_t, kRows> Need_Value_Next_Quest_Value{};
  std::array<Image*, kRows> quest_Clam_Image{};
  std::array<Button*, kRows> quest_Clam_Button{};
  std::array<Text*, kRows> quest_Rewards_Text{};
  std::array<std::int32_t, kRows> quest_Rewards_Value{};
  std::array<Slider*, kRows> quest_Slider{};
  std::array<Text*, kRows> quest_Slider_Text{};
  std::array<std::int32_t, kRows> level_Quest{};
  std::array<std::int32_t, kRows> quest_Value{};

 private:
  void Set_Quest(int row);
  void Clam_Quest(int row);

  std::string scratch_;
};
