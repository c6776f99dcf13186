/*
 * Turns one heavy hit into a camera shake and a screen flash, each skipped when the scene lacks
 * its component, plus a device buzz.
 */
#include "battle/Hit_Feedback.h"

#include "battle/Camera_Controller.h"
#include "battle/Screen_Flash.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "services/Settings.h"

void Hit_Feedback::Heavy_Hit() {
  Engine& engine = Engine::Get();
  if (!Settings::Current().reducedMotion) {
    if (Scene* scene = engine.scene()) {
      if (auto* camera = scene->FindComponent<Camera_Controller>()) camera->Shake(kShakeSeconds);
      if (auto* flash = scene->FindComponent<Screen_Flash>()) flash->Flash();
    }
  }
  // Asked for even under reduced motion.
  engine.Vibrate(0.8f, kBuzzMs);
}
