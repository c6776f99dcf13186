/*
 * Works out which story level a button stands for from its own stage and the pager's current
 * chapter, then opens or locks it against the stored progress. Start_Level_Check must run first,
 * as it finds the widgets and stores that progress; later page turns need only Check_level_Again.
 */
#include "menus/Level_Controller.h"

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Level_State_Code.h"
#include "ui/UiWidgets.h"

void Level_Controller::BindOperations() {
  Bindings::Bind<Level_Controller>("Level_Controller", "OnClickButton", &Level_Controller::OnClickButton);
}

void Level_Controller::Start_Level_Check(int level_Trans) {
  thisImage = gameObject->GetComponent<Image>();
  thisButton = gameObject->GetComponent<Button>();
  if (!text_level) text_level = gameObject->GetComponentInChildren<Text>();
  get_Level_Story_Save = level_Trans;
  Check_level_Again();
}

void Level_Controller::Check_level_Again() {
  const int page = level_State_Controller ? level_State_Controller->current_State : 0;
  // Stage 3 on page 2 is level 3 + 15 * 2 = 33, open once the stored level is 33 or more.
  real_Level = level + 15 * page;
  const bool open = get_Level_Story_Save >= real_Level;
  if (thisImage) thisImage->shape = open ? unLockSprite : lockSprite;
  if (thisButton) thisButton->interactable = open;
  if (text_level) text_level->enabled = open;
  if (lock_Icon) lock_Icon->SetActive(!open);
}

void Level_Controller::OnClickButton() {
  // The button is disabled while locked; a press that still arrives (a key, a script) changes
  // nothing.
  if (thisButton && !thisButton->interactable) return;
  this_Level = real_Level;
  if (boost_Code) boost_Code->Open_Choose_Buff_Object();
}
