/*
 * Exposes two operations by name, each of which has SettingsScreens open a screen by its string;
 * that string must match the name known there.
 */
#include "menus/Controls_Entries.h"

#include "core/Bindings.h"
#include "menus/SettingsScreens.h"

void Controls_Entries::BindOperations() {
  using C = Controls_Entries;
  const char* k = "Controls_Entries";
  Bindings::Bind<C>(k, "Open_Controls_Editor", &C::Open_Controls_Editor);
  Bindings::Bind<C>(k, "Open_Keys_Screen", &C::Open_Keys_Screen);
}

void Controls_Entries::Open_Controls_Editor() { SettingsScreens::Open("Controls"); }
void Controls_Entries::Open_Keys_Screen() { SettingsScreens::Open("Keys"); }
