/*
 * Loads the settings screens and the hub; one flag outlives the scene change and tells the hub it
 * was reached through Leave.
 */
#include "menus/SettingsScreens.h"

#include "engine/Engine.h"

namespace {
// At file scope because the scene that sets it is gone when the hub asks.
bool returning = false;
}

void SettingsScreens::Open(const char* scene) {
  returning = false;
  Engine::Get().scenes().LoadScene(scene);
}

void SettingsScreens::Leave() {
  returning = true;
  Engine::Get().scenes().LoadScene("Menu");
}

bool SettingsScreens::TakeReturn() {
  const bool was = returning;
  returning = false;
  return was;
}
