/*
 * Moves by frame time, so the drift doesn't depend on the frame rate.
 */
#include "battle/BG_UI.h"

#include "core/GameObject.h"
#include "core/Time.h"

void BG_UI::Update() {
  Vec3 p = gameObject->transform.localPosition;
  p.x -= kSpeed * Time::deltaTime;
  // Adding keeps the overshoot: -96.5 becomes -0.5.
  if (p.x <= pos_End) p.x += kWrap;
  gameObject->transform.localPosition = p;
}
