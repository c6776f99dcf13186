#include "menus/Z_Main_Menu_Ui_Controller.h"

#include "core/Bindings.h"
#include "profile/NumberText.h"
#include "profile/Profile_Store.h"

void Z_Main_Menu_Ui_Controller::BindOperations() {
  using C = Z_Main_Menu_Ui_Controller;
  Bindings::Bind<C>("Z_Main_Menu_Ui_Controller", "Set_Value_Gem_Ball_Gold", &C::Set_Value_Gem_Ball_Gold);
}

void Z_Main_Menu_Ui_Controller::Start() {
  score_Earn_Text_1 = 0;
  score_Earn_Text_2 = 0;
  score_Earn_Text_3 = 0;
  score_Video_Watch = 0;
  Set_Value_Gem_Ball_Gold();
  Get_Base_Vaue_Number();
}

void Z_Main_Menu_Ui_Controller::Set_Value_Gem_Ball_Gold() {
  total_Gem = Profile_Store::GetInt("GEM");
  RenDer_Text("", total_Gem_Text, total_Gem, "");
  total_Ball = Profile_Store::GetInt("BALL");
  RenDer_Text("", total_Ball_Text, total_Ball, "");
  total_Gold = Profile_Store::GetInt("GOLD");
  RenDer_Text("", total_Gold_Text, total_Gold, "");
}

void Z_Main_Menu_Ui_Controller::Get_Base_Vaue_Number() {
  level_Story_To_Set_Gold = Profile_Store::GetInt("LEVEL_STORY");
}

void Z_Main_Menu_Ui_Controller::RenDer_Text(std::string_view nothing_Text_1, Text* text_Get_Up,
                                            std::int32_t value_Text_Need_Render, std::string_view nothing_Text_2) {
  RenderNumberText(text_Get_Up, value_Text_Need_Render, nothing_Text_1, nothing_Text_2, &number_End_Text);
}
