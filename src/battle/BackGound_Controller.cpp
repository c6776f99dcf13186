/*
 * Shifts a panel by whole spans as the player moves.
 */
#include "battle/BackGound_Controller.h"

#include "core/GameObject.h"
#include "engine/Engine.h"

void BackGound_Controller::Start() {
  player_Object = FindWithTag("Player");
  player_Tranforms = player_Object;
}

void BackGound_Controller::Update() {
  if (!player_Tranforms) return;
  const float px = player_Tranforms->position().x;
  Vec3 p = gameObject->position();
  if (p.x <= px - kBehind) {
    p.x += kSpan;
    gameObject->SetPosition(p);
  }
  // With the player at 0, a panel at -32 has just moved to 53.59, below 62, so it isn't sent back.
  if (p.x >= px + kAhead) {
    p.x -= kSpan;
    gameObject->SetPosition(p);
  }
}
