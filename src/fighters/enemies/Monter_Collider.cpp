#include "fighters/enemies/Monter_Collider.h"

#include "core/GameObject.h"
#include "core/Resources.h"
#include "fighters/enemies/FoeHurtBox.h"
#include "fighters/enemies/Monter_Controller.h"
#include "physics/Collider2D.h"

void Monter_Collider::BindOperations() {
  ComponentFactory::Register("Monter_Collider",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Monter_Collider>(); });
}

// The box sits on a child of the fighter; the fighter is found up the tree.
void Monter_Collider::Awake() {
  if (!monter_Contro) monter_Contro = gameObject->GetComponentInParent<Monter_Controller>();
}

void Monter_Collider::OnTriggerEnter2D(Collider2D& other) {
  if (!monter_Contro) return;
  ForEachPlayerBlow(other.gameObject->tag, [this](int kind) { monter_Contro->Add_Dame(kind); });
}
