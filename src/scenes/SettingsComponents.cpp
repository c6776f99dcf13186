/*
 * Makes the settings panel, the controls layout editor and the controls entries available to
 * content. Operations are bound per class under names that buttons can call, while the factory
 * entries map a type string to a builder; these builders read nothing from their node.
 */
#include "scenes/SettingsComponents.h"

#include "core/Content.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "menus/Controls_Entries.h"
#include "menus/Controls_Layout_Editor.h"
#include "menus/Settings_Panel.h"

void RegisterSettingsComponents() {
  Settings_Panel::BindOperations();
  Controls_Layout_Editor::BindOperations();
  Controls_Entries::BindOperations();
  ComponentFactory::Register("Controls_Layout_Editor",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Controls_Layout_Editor>(); });
  ComponentFactory::Register("Controls_Entries",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Controls_Entries>(); });
  ComponentFactory::Register("Settings_Panel",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Settings_Panel>(); });
}
