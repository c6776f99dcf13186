#pragma once
#include <cstdint>
#include <string_view>

#include "ui/InputMap.h"
#include "ui/KeyBindings.h"

// What one key or gamepad button does, looked up by the name SDL gives it ("Left", "Return", "J",
// "Escape"; pad "a", "b", "dpup", "start") in the bindings in force. The window and the scenario
// runner read the same table, so a script's `key Return` is exactly the player's Enter.
//
// A control can steer (a direction of the virtual axes), trigger a game action, and give a menu
// command at once: the arrows walk the menu focus and steer the fighter, pad A attacks in a
// battle and presses the focused button in a menu.
struct ControlBinding {
  int direction = -1;  // 0 left, 1 right, 2 up, 3 down
  GameAction action = GameAction::Count;
  MenuCommand command = MenuCommand::None;
  bool Any() const { return direction >= 0 || action != GameAction::Count || command != MenuCommand::None; }
};

class ControlNames {
 public:
  static ControlBinding Key(std::string_view sdlKeyName);  // case-insensitive
  static ControlBinding PadButton(std::string_view sdlButtonName);
  static ControlBinding Lookup(const KeyBindings& bindings, KeyBindings::Device d, std::string_view name);
  // The SDL spelling of a key or pad button a player can press (for scripts, which have no
  // keyboard to ask), or empty when there is none by that name.
  static std::string_view KnownKey(std::string_view name);
  static std::string_view KnownPadButton(std::string_view name);
};
