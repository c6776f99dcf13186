#pragma once

// The controls editor ("Controls") and the key bindings ("Keys") are screens of their own,
// opened from the settings panel on the hub. Leaving one goes back to the hub, where the
// settings panel opens again: the player lands where they left.
class SettingsScreens {
 public:
  static void Open(const char* scene);
  static void Leave();
  // True once after Leave: the hub's settings panel asks when it is built.
  static bool TakeReturn();
};
