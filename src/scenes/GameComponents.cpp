#include "scenes/GameComponents.h"

#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/BattleComponents.h"

void RegisterGameComponents() {
  Z_Main_Menu_Ui_Controller::BindOperations();
  RegisterBattleComponents();
}
