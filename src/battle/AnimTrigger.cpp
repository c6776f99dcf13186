#include "battle/AnimTrigger.h"

#include "Animator.h"
#include "GameObject.h"

void FireAnimTrigger(GameObject* target, std::string_view trigger) {
  if (!target) return;
  if (auto* a = target->GetComponent<Animator>()) a->SetTrigger(trigger);
}
