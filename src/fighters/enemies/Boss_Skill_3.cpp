/*
 * Flies one projectile to a point 15 units left of the player, then parks it at height 100 and
 * switches it off. Add_Big_Boom_Run must supply the player first, since Update does nothing
 * without one. Reaching the point and touching a wall both finish in End_Ball_Exploy, which is
 * also bound by name.
 */
#include "fighters/enemies/Boss_Skill_3.h"

#include <cmath>

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "physics/Collider2D.h"

void Boss_Skill_3::BindOperations() {
  Bindings::Bind<Boss_Skill_3>("Boss_Skill_3", "End_Ball_Exploy", &Boss_Skill_3::End_Ball_Exploy);
  ComponentFactory::Register("Boss_Skill_3", [](GameObject& o, const ContentNode&) { o.AddComponent<Boss_Skill_3>(); });
}

void Boss_Skill_3::Add_Big_Boom_Run(GameObject* p_Position) { player_Transform = p_Position; }

void Boss_Skill_3::Update() {
  if (!player_Transform) return;
  const Vec3 player = player_Transform->position();
  Vec3 p = gameObject->position();
  // Only the horizontal gap picks the speed. With the player at x = 0, a ball coming from 20
  // rushes at 16, slows to 4 between about 3.2 and -3.2, then rushes on to -15.
  speed = std::fabs(player.x - p.x) <= 3.2f ? 4 : 16;
  target_Object = {player.x - 15.0f, player.y, 0};
  // Straight towards the target by at most speed x frame time, landing on it exactly.
  const float maxStep = static_cast<float>(speed) * Time::deltaTime;
  const float dx = target_Object.x - p.x, dy = target_Object.y - p.y, dz = target_Object.z - p.z;
  const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (dist <= maxStep || dist == 0.0f) {
    p = target_Object;
  } else {
    const float k = maxStep / dist;
    p = {p.x + dx * k, p.y + dy * k, p.z + dz * k};
  }
  gameObject->SetPosition(p);
  if (p == target_Object) End_Ball_Exploy();
}

void Boss_Skill_3::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject->tag == "Wall") End_Ball_Exploy();
}

void Boss_Skill_3::End_Ball_Exploy() {
  const float px = player_Transform ? player_Transform->position().x : 0.0f;
  gameObject->SetPosition({px - 50.0f, 100.0f, 0});
  gameObject->SetActive(false);
}
