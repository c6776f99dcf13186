/*
 * Passes the trigger to the target's Animator, if it has one.
 */
#include "battle/AnimTrigger.h"

#include "animation/Animator.h"
#include "core/GameObject.h"

void FireAnimTrigger(GameObject* target, std::string_view trigger) {
  if (!target) return;
  if (auto* a = target->GetComponent<Animator>()) a->SetTrigger(trigger);
}
