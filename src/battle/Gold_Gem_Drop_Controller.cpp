/*
 * Flies one launched coin to its counter and hands it over to the bank. The launch sets kind,
 * delay and picture; Update then waits, moves the coin each frame and, on arrival, fires the
 * pickup effect before reporting the coin through CoinBank.
 */
#include "battle/Gold_Gem_Drop_Controller.h"

#include <cmath>

#include "battle/AnimTrigger.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "render/SpriteRenderer.h"

namespace {
// Hands back `to` itself once it is within one step, so Update can test arrival by exact equality.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (len <= maxStep || len == 0.0f) return to;
  return from + d * (maxStep / len);
}
}  // namespace

void Gold_Gem_Drop_Controller::Gold_Ball_Effect_Active(bool a, int x_Time_Need_Run) {
  this_Sprite_Render = gameObject->GetComponent<SpriteRenderer>();
  is_Gold_Effect = a;
  time_Need_Run = static_cast<float>(x_Time_Need_Run) * kDelayStep;
  if (this_Sprite_Render) this_Sprite_Render->sprite = a ? gold_Sprite : ball_Sprite;
}

void Gold_Gem_Drop_Controller::Update() {
  time_Run += Time::deltaTime;
  if (time_Run < time_Need_Run) return;
  GameObject* target = is_Gold_Effect ? gold_Pos : Ball_Pos;
  if (!target) return;
  const Vec3 goal = target->position();
  gameObject->SetPosition(MoveTowards(gameObject->position(), goal, kSpeed * Time::deltaTime));
  if (!(gameObject->position() == goal)) return;

  GameObject* effect = is_Gold_Effect ? gold_Effect_Ani : Ball_Effect_Ani;
  if (game_Con) {
    // Two pickups in a row play the two effect variants in turn, gold and balls alike.
    int& turn = game_Con->PickupEffectTurn();
    // A turn other than 0 or 1 plays no effect and stays as it is.
    if (turn == 1) {
      FireAnimTrigger(effect, "Drop_Effect_Active_2");
      turn = 0;
    } else if (turn == 0) {
      FireAnimTrigger(effect, "Drop_Effect_Active_1");
      turn = 1;
    }
  }
  // Launching leaves time_Run alone, so without this reset a reused coin would skip its delay.
  time_Run = 0;
  if (game_Con) game_Con->Add_Gold_Ball_Per_Coin(is_Gold_Effect ? 1 : 0, gameObject);
}
