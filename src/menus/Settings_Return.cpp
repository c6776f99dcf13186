/*
 * Opens the hub's settings panel at start when a return is pending.
 */
#include "menus/Settings_Return.h"

#include "menus/SettingsScreens.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"

void Settings_Return::Start() {
  if (SettingsScreens::TakeReturn() && hub) hub->Open_Settings_Canvas();
}
