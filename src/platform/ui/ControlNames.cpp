/*
 * Turns the name of a key or pad button into what it does in a battle and in a menu, and checks
 * such names against fixed tables. Key and PadButton read the bindings in force at the moment of
 * the call and hand them to Lookup, which keeps nothing between calls, so a changed binding counts
 * from the next press. KnownKey and KnownPadButton look only at the tables and ignore what is
 * bound.
 */
#include "ui/ControlNames.h"

namespace {

// Every key a binding may name, as SDL names them.
constexpr std::string_view kKeyNames[] = {"A",           "B",         "C",
                                          "D",           "E",         "F",
                                          "G",           "H",         "I",
                                          "J",           "K",         "L",
                                          "M",           "N",         "O",
                                          "P",           "Q",         "R",
                                          "S",           "T",         "U",
                                          "V",           "W",         "X",
                                          "Y",           "Z",         "0",
                                          "1",           "2",         "3",
                                          "4",           "5",         "6",
                                          "7",           "8",         "9",
                                          "F1",          "F2",        "F3",
                                          "F4",          "F5",        "F6",
                                          "F7",          "F8",        "F9",
                                          "F10",         "F12",       "Up",
                                          "Down",        "Left",      "Right",
                                          "Space",       "Return",    "Escape",
                                          "Backspace",   "Tab",       "Left Shift",
                                          "Right Shift", "Left Ctrl", "Right Ctrl",
                                          "Left Alt",    "Right Alt", "Insert",
                                          "Delete",      "Home",      "End",
                                          "PageUp",      "PageDown",  "Keypad Enter",
                                          "Keypad 0",    "Keypad 1",  "Keypad 2",
                                          "Keypad 3",    "Keypad 4",  "Keypad 5",
                                          "Keypad 6",    "Keypad 7",  "Keypad 8",
                                          "Keypad 9",    "Keypad +",  "Keypad -",
                                          "Keypad *",    "Keypad /",  ",",
                                          ".",           "/",         ";",
                                          "'",           "[",         "]",
                                          "\\",          "-",         "=",
                                          "`",           "AC Back"};

constexpr std::string_view kPadNames[] = {
    "a",           "b",           "x",       "y",       "back",         "guide",         "start",
    "dpup",        "dpdown",      "dpleft",  "dpright", "leftshoulder", "rightshoulder", "leftstick",
    "rightstick",  "misc1",       "paddle1", "paddle2", "paddle3",      "paddle4",       "touchpad",
    "lefttrigger", "righttrigger"};

// Returns the table's own spelling rather than the caller's: "left_shift" comes back as "Left
// Shift". The view points at a string literal, so it outlives the name passed in. No match gives
// an empty view.
template <std::size_t N>
std::string_view Known(const std::string_view (&names)[N], std::string_view name) {
  for (std::string_view n : names)
    if (KeyBindings::SameName(n, name)) return n;
  return {};
}

}  // namespace

ControlBinding ControlNames::Lookup(const KeyBindings& bindings, KeyBindings::Device d, std::string_view name) {
  ControlBinding c;
  // Walks all actions without stopping at the first match, because one name may hold a battle
  // action and a menu action: by default "Up" sets direction 2 and also MenuCommand::Up.
  for (int i = 0; i < static_cast<int>(BoundAction::Count); ++i) {
    const auto a = static_cast<BoundAction>(i);
    if (!bindings.Has(d, a, name)) continue;
    // The three ranges and the subtractions rely on BoundAction listing moves, battle actions and
    // menu actions in the same order as GameAction and MenuCommand. Pause is 10, so 10 - 4 gives
    // GameAction 6; MenuBack is 16, so 1 + 16 - 11 gives MenuCommand 6, Back. Reordering one enum
    // alone breaks this.
    if (a <= BoundAction::MoveDown)
      c.direction = i;
    else if (a <= BoundAction::Pause)
      c.action = static_cast<GameAction>(i - static_cast<int>(BoundAction::Attack));
    else
      c.command =
          static_cast<MenuCommand>(static_cast<int>(MenuCommand::Up) + i - static_cast<int>(BoundAction::MenuUp));
  }
  // A phone's back key stays the way back (and the pause) whatever the player binds.
  if (d == KeyBindings::Device::Keys && KeyBindings::SameName(name, "AC Back")) {
    // Set after the loop so that it overrides an action or command found there; a direction bound
    // to this key is kept.
    c.action = GameAction::Pause;
    c.command = MenuCommand::Back;
  }
  return c;
}

ControlBinding ControlNames::Key(std::string_view name) {
  return Lookup(KeyBindings::Current(), KeyBindings::Device::Keys, name);
}
ControlBinding ControlNames::PadButton(std::string_view name) {
  return Lookup(KeyBindings::Current(), KeyBindings::Device::Pad, name);
}

std::string_view ControlNames::KnownKey(std::string_view name) { return Known(kKeyNames, name); }
std::string_view ControlNames::KnownPadButton(std::string_view name) { return Known(kPadNames, name); }
