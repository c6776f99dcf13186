#include "battle/Camera_Controller.h"

#include "battle/GameController.h"
#include "core/GameObject.h"
#include "engine/Engine.h"

void Camera_Controller::Start() {
  player = FindWithTag("Player");
  gameControllerObject = FindWithTag("GameController");
  game_Con = gameControllerObject ? gameControllerObject->GetComponent<GameController>() : nullptr;
}

void Camera_Controller::LateUpdate() {
  if (!player || !game_Con || game_Con->isLost_Win) return;
  gameObject->SetPosition({player->position().x + kAhead, 0.0f, kDepth});
}
