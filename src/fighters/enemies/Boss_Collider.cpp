/*
 * Turns trigger contacts on a boss's body into hits: ForEachPlayerBlow reads the other object's
 * tag and hands each matching kind to the controller's Add_Dame.
 */
#include "fighters/enemies/Boss_Collider.h"

#include "core/GameObject.h"
#include "core/Resources.h"
#include "fighters/enemies/Boss_Controller.h"
#include "fighters/enemies/FoeHurtBox.h"
#include "physics/Collider2D.h"

void Boss_Collider::BindOperations() {
  ComponentFactory::Register("Boss_Collider",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Boss_Collider>(); });
}

void Boss_Collider::Awake() {
  // A controller linked beforehand is kept; otherwise the search goes up the parents.
  if (!Boss_Contro) Boss_Contro = gameObject->GetComponentInParent<Boss_Controller>();
}

void Boss_Collider::OnTriggerEnter2D(Collider2D& other) {
  if (!Boss_Contro) return;
  ForEachPlayerBlow(other.gameObject->tag, [this](int kind) { Boss_Contro->Add_Dame(kind); });
}
