#pragma once
#include <string>
#include <vector>

#include "core/Component.h"
#include "ui/KeyBindings.h"

class Text;

// The key and gamepad bindings screen: one row per battle and menu action showing its keys and
// pad buttons. Pressing a row asks for the new control ("Press a key or button..."); the next key
// or pad button pressed becomes that action's one control on its device, swapping with the action
// that held it. Pressing the row again while it asks leaves it as it was. Every change applies at
// once and is stored.
class Keys_Remap_Panel : public Component {
 public:
  struct Row {
    Text* keys = nullptr;
    Text* pad = nullptr;
  };
  void Setup(std::vector<Row> rows, Text* message);
  void Update() override;
  void OnDisable() override;

  void Ask(int action);  // a press of an action's row
  void Reset_Bindings();

  // How a pad button reads on the screen ("a" is "A", "leftshoulder" is "LB").
  static std::string PadLabel(const std::string& sdlName);

 private:
  void Show();
  void Say(const std::string& text, bool warn);
  std::vector<Row> rows_;
  Text* message_ = nullptr;
  int asking_ = -1;
};
