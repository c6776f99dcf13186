/*
 * Carries a projectile along two straight legs, one step a frame, then parks it out of use.
 * score_Big_Boom_Run is the stage: 0 heads for target_Objec_1, 1 for target_Objec_2, and reaching
 * the second or touching a Wall ends the run. Add_Big_Boom_Run has to set both targets before the
 * first Update of a run, since Update uses them unchecked.
 */
#include "fighters/player/Player_Skill_3_Run.h"

#include <cmath>
#include <string>

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "physics/Collider2D.h"

namespace {

// Moves toward `to` by at most `step`, never past it; lands exactly on it when within reach.
Vec3 MoveTowards(Vec3 from, Vec3 to, float step) {
  const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (d <= step || d == 0) return to;
  // From (0, 0, 0) to (3, 4, 0) with a step of 1, d is 5 and k is 0.2, which gives (0.6, 0.8, 0).
  const float k = step / d;
  return {from.x + dx * k, from.y + dy * k, from.z + dz * k};
}

// Exact comparison of floats works here because MoveTowards returns the target itself on arrival.
bool Same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void Player_Skill_3_Run::BindOperations() {
  Bindings::Bind<Player_Skill_3_Run>("Player_Skill_3_Run", "End_Ball_Exploy", &Player_Skill_3_Run::End_Ball_Exploy);
  ComponentFactory::Register("Player_Skill_3_Run",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Player_Skill_3_Run>(); });
}

void Player_Skill_3_Run::Awake() {
  speed = 4;
  score_Big_Boom_Run = 0;
}

void Player_Skill_3_Run::Update() {
  if (score_Big_Boom_Run == 0) {
    const Vec3 p = MoveTowards(gameObject->position(), target_Objec_1, kFirstLegSpeed * Time::deltaTime);
    gameObject->SetPosition(p);
    if (Same(p, target_Objec_1)) score_Big_Boom_Run = 1;
  } else if (score_Big_Boom_Run == 1) {
    const Vec3 p = MoveTowards(gameObject->position(), target_Objec_2, static_cast<float>(speed) * Time::deltaTime);
    gameObject->SetPosition(p);
    if (Same(p, target_Objec_2)) End_Ball_Exploy();
  }
}

void Player_Skill_3_Run::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject->tag == "Wall") End_Ball_Exploy();
}

void Player_Skill_3_Run::Add_Big_Boom_Run(Vec3 p_Position) {
  // A fighter at x = -5 gives leg ends (2, 1, 0) and (20, 0, 0); the passed height is not used.
  target_Objec_1 = {p_Position.x + 7, 1, 0};
  target_Objec_2 = {p_Position.x + 25, 0, 0};
}

void Player_Skill_3_Run::End_Ball_Exploy() {
  // The next run must start on its first leg, and Add_Big_Boom_Run sets only the targets, not the
  // stage.
  score_Big_Boom_Run = 0;
  gameObject->SetPosition({40, 100, 0});
  gameObject->SetActive(false);
}
