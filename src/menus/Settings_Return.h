#pragma once
#include "core/Component.h"

class Z_Main_Menu_Ui_Controller;

// Back from the controls editor or the bindings screen, the hub opens on its settings panel, so
// the player lands where they left. Made after the hub's own objects, it starts after the hub.
class Settings_Return : public Component {
 public:
  Z_Main_Menu_Ui_Controller* hub = nullptr;
  void Start() override;
};
