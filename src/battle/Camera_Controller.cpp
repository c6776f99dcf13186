#include "battle/Camera_Controller.h"

#include <cmath>

#include "battle/GameController.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "engine/Engine.h"

void Camera_Controller::Start() {
  player = FindWithTag("Player");
  gameControllerObject = FindWithTag("GameController");
  game_Con = gameControllerObject ? gameControllerObject->GetComponent<GameController>() : nullptr;
}

void Camera_Controller::LateUpdate() {
  if (!player || !game_Con || game_Con->isLost_Win) return;
  Vec3 at{player->position().x + kAhead, 0.0f, kDepth};
  if (shakeLeft_ > 0) {
    // Two unrelated sines rather than random draws: the battle's random numbers stay the same
    // with the shake or without it.
    const float k = 0.2f * shakeLeft_ / shakeLength_;
    const float t = shakeLeft_ * 60.0f;
    at.x += k * std::sin(t * 2.1f);
    at.y += k * std::cos(t * 1.7f);
    shakeLeft_ -= Time::deltaTime;
  }
  gameObject->SetPosition(at);
}

void Camera_Controller::Shake(float seconds) {
  if (seconds <= 0) return;
  shakeLeft_ = shakeLength_ = seconds;
}
