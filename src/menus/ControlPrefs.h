#pragma once
#include "ui/ControlLayout.h"
#include "ui/KeyBindings.h"

// The player's controls as the settings file beside the profile keeps them: the on-screen
// layout and the key and pad bindings. What the file holds is checked here; a value the game
// cannot use gives the shipped defaults and a log line, never a failed start.
class ControlPrefs {
 public:
  // The stored layout over the battle's shipped one.
  static ControlLayout Layout(const ControlLayout& defaults);
  // Applies at once (the next battle) and writes the file; false when it could not be written.
  static bool SaveLayout(const ControlLayout& layout);

  // Puts the stored bindings in force (at every start).
  static void ApplyBindings();
  static bool SaveBindings(const KeyBindings& bindings);
};
