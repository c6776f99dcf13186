#pragma once
#include "core/Component.h"

// The settings panel's two controls entries: "Controls layout" opens the on-screen controls
// editor, "Keys and gamepad" the bindings screen. Both are screens of their own; leaving one
// comes back to the hub with this panel open again (see SettingsScreens).
class Controls_Entries : public Component {
 public:
  static void BindOperations();
  void Open_Controls_Editor();
  void Open_Keys_Screen();
};
