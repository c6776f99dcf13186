/*
 * Carries the control layout and the key bindings between the stored settings and the code that
 * uses them. Each save changes one field in a copy of the current settings and hands the whole
 * copy back, so the other settings survive.
 */
#include "menus/ControlPrefs.h"

#include <nlohmann/json.hpp>

#include "services/Log.h"
#include "services/Settings.h"

ControlLayout ControlPrefs::Layout(const ControlLayout& defaults) {
  const nlohmann::json& stored = Settings::Current().controls;
  // Null means nothing is stored, so the defaults apply without a log line.
  if (stored.is_null()) return defaults;
  std::string why;
  if (auto layout = defaults.FromJson(stored, &why)) return *layout;
  Log::Line("settings: the controls layout is not used (" + why + "); the shipped layout is");
  return defaults;
}

bool ControlPrefs::SaveLayout(const ControlLayout& layout) {
  Settings s = Settings::Current();
  s.controls = layout.ToJson();
  return Settings::Change(s);
}

void ControlPrefs::ApplyBindings() {
  const nlohmann::json& stored = Settings::Current().bindings;
  if (stored.is_null()) {
    KeyBindings::SetCurrent(KeyBindings::Defaults());
    return;
  }
  std::string why;
  if (auto b = KeyBindings::FromJson(stored, &why)) {
    KeyBindings::SetCurrent(*b);
    return;
  }
  Log::Line("settings: the key bindings are not used (" + why + "); the shipped ones are");
  KeyBindings::SetCurrent(KeyBindings::Defaults());
}

bool ControlPrefs::SaveBindings(const KeyBindings& bindings) {
  // Put in force before the write, so a failed save still leaves the new bindings active.
  KeyBindings::SetCurrent(bindings);
  Settings s = Settings::Current();
  s.bindings = bindings.ToJson();
  return Settings::Change(s);
}
