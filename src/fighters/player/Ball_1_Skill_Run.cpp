/*
 * Moves a skill ball along x and ends it on contact. A launch gives speed and rotation through
 * Add_Para_Ball, Update moves the ball, and a hit calls Explode, which stops it and starts the
 * animation. End_Ball_Exploy, bound by name, then parks and deactivates the ball for reuse.
 */
#include "fighters/player/Ball_1_Skill_Run.h"

#include <string>

#include "animation/Animator.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "physics/Collider2D.h"

namespace {
constexpr Vec3 kParked{100, 100, 0};

void Build(GameObject& o, const ContentNode& n) {
  auto* b = o.AddComponent<Ball_1_Skill_Run>();
  b->boss_Player_Ball_Skill = n.Int("boss_Player_Ball_Skill", 0);
  // Other owners are refused at load, because Update would not move such a ball and no target
  // would set it off.
  if (b->boss_Player_Ball_Skill != 5 && b->boss_Player_Ball_Skill != 10)
    n["boss_Player_Ball_Skill"].Fail("owner must be 10 (the player's ball) or 5 (a foe's)");
  b->is_Boss_Skill_2 = n.Bool("is_Boss_Skill_2", false);
}
}  // namespace

void Ball_1_Skill_Run::BindOperations() {
  using C = Ball_1_Skill_Run;
  Bindings::Bind<C>("Ball_1_Skill_Run", "End_Ball_Exploy", &C::End_Ball_Exploy);
  ComponentFactory::Register("Ball_1_Skill_Run", Build);
}

void Ball_1_Skill_Run::Awake() { ani = gameObject->GetComponent<Animator>(); }

void Ball_1_Skill_Run::Update() {
  const float step = speed * Time::deltaTime;
  Vec3 p = gameObject->position();
  if (boss_Player_Ball_Skill == 10)
    p.x += step;
  else if (boss_Player_Ball_Skill == 5)
    p.x -= step;
  else
    return;
  gameObject->SetPosition(p);
}

void Ball_1_Skill_Run::OnTriggerEnter2D(Collider2D& other) {
  const std::string& tag = other.gameObject->tag;
  // A wall skips the explosion and retires the ball at once.
  if (tag == "Wall") {
    End_Ball_Exploy();
    return;
  }
  // Explode sets the speed to 0, so further contacts cannot trigger the animation again.
  if (speed == 0) return;  // already exploding
  if (boss_Player_Ball_Skill == 5) {
    // A ball with is_Boss_Skill_2 set flies through punches and skill 1; only the player, skill 2
    // or skill 3 set it off.
    if (tag == "Player_Collider" || (tag == "Player_Skill_1" && !is_Boss_Skill_2) || tag == "Player_Skill_2" ||
        tag == "Player_Skill_3" || (tag == "Player_At_1" && !is_Boss_Skill_2))
      Explode();
  } else if (boss_Player_Ball_Skill == 10) {
    if (tag == "Boss_Collider" || tag == "Boss_Skill_1" || tag == "Boss_Skill_2" || tag == "Boss_Skill_3") Explode();
  }
}

void Ball_1_Skill_Run::Add_Para_Ball(float a, float b) {
  // The speed carries no direction; the owner decides that in Update.
  speed = a;
  gameObject->transform.localRotation = b;
}

void Ball_1_Skill_Run::Explode() {
  if (ani) ani->SetTrigger("Ball_Exploy");
  speed = 0;
}

void Ball_1_Skill_Run::End_Ball_Exploy() {
  gameObject->SetPosition(kParked);
  // Triggered before deactivation so that the ball is back in its flying animation when reused.
  if (ani) ani->SetTrigger("Ball_Run");
  gameObject->SetActive(false);
  speed = 0;
}
