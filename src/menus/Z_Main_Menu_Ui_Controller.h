#pragma once
#include <cstdint>
#include <string_view>

#include "core/Component.h"

class Text;

// The hub of the "Menu" scene: holds the run-time copy of the three balances and shows them.
class Z_Main_Menu_Ui_Controller : public Component {
 public:
  // Process-wide: the game mode (1 story, 2 infinity, 3 arena) and the pending video reward code.
  static inline int choose_Mode_Level = 1;
  static inline int score_Video_Watch = 0;

  static void BindOperations();

  void Start() override;

  void Set_Value_Gem_Ball_Gold();
  void Get_Base_Vaue_Number();
  void RenDer_Text(std::string_view nothing_Text_1, Text* text_Get_Up, std::int32_t value_Text_Need_Render,
                   std::string_view nothing_Text_2 = {});

  // Scene references.
  Text* total_Gem_Text = nullptr;
  Text* total_Ball_Text = nullptr;
  Text* total_Gold_Text = nullptr;

  float number_End_Text = 0;
  int score_Earn_Text_1 = 0;
  int score_Earn_Text_2 = 0;
  int score_Earn_Text_3 = 0;
  std::int32_t total_Gem = 0;
  std::int32_t total_Ball = 0;
  std::int32_t total_Gold = 0;
  std::int32_t level_Story_To_Set_Gold = 0;
};
