#include "fighters/player/Ball_1_Skill_Run.h"

#include <string>

#include "Animator.h"
#include "Bindings.h"
#include "Collider2D.h"
#include "GameObject.h"
#include "Resources.h"
#include "Time.h"

void Ball_1_Skill_Run::BindOperations() {
  Bindings::Bind<Ball_1_Skill_Run>("Ball_1_Skill_Run", "End_Ball_Exploy", &Ball_1_Skill_Run::End_Ball_Exploy);
  ComponentFactory::Register("Ball_1_Skill_Run", [](GameObject& o, const ContentNode& n) {
    auto* b = o.AddComponent<Ball_1_Skill_Run>();
    b->boss_Player_Ball_Skill = n.Int("boss_Player_Ball_Skill", 0);
    b->is_Boss_Skill_2 = n.Bool("is_Boss_Skill_2", false);
  });
}

void Ball_1_Skill_Run::Awake() { ani = gameObject->GetComponent<Animator>(); }

void Ball_1_Skill_Run::Update() {
  float dir = 0;
  if (boss_Player_Ball_Skill == kPlayerBall) dir = 1;
  else if (boss_Player_Ball_Skill == kFoeBall) dir = -1;
  else return;
  Vec3 p = gameObject->position();
  p.x += dir * speed * Time::deltaTime;
  gameObject->SetPosition(p);
}

void Ball_1_Skill_Run::OnTriggerEnter2D(Collider2D& other) {
  const std::string& tag = other.gameObject->tag;
  if (tag == "Wall") {
    Park();
    return;
  }
  if (boss_Player_Ball_Skill == kFoeBall) {
    if (tag == "Player_Collider" || (tag == "Player_Skill_1" && !is_Boss_Skill_2) || tag == "Player_Skill_2" ||
        tag == "Player_Skill_3" || (tag == "Player_At_1" && !is_Boss_Skill_2))
      Explode();
  } else if (boss_Player_Ball_Skill == kPlayerBall) {
    if (tag == "Boss_Collider" || tag == "Boss_Skill_1" || tag == "Boss_Skill_2" || tag == "Boss_Skill_3") Explode();
  }
}

void Ball_1_Skill_Run::Add_Para_Ball(float a, float b) {
  speed = a;
  gameObject->transform.localRotation = b;
}

void Ball_1_Skill_Run::End_Ball_Exploy() { Park(); }

void Ball_1_Skill_Run::Park() {
  gameObject->SetPosition({100, 100, 0});
  if (ani) ani->SetTrigger("Ball_Run");
  gameObject->SetActive(false);
  speed = 0;
}

void Ball_1_Skill_Run::Explode() {
  if (ani) ani->SetTrigger("Ball_Exploy");
  speed = 0;
}
