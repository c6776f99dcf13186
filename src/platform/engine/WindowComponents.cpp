/*
 * Builds the shape, rig and stick components from content nodes and registers them with
 * ComponentFactory; RegisterEngineComponents calls this registration as its last step. Bad names
 * and ranges fail on the field that holds them, so the error points at the place to correct.
 */
#include "engine/WindowComponents.h"

#include "animation/Rig.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "render/ShapeRenderer.h"
#include "render/StyleSheet.h"
#include "ui/Stick.h"

namespace {

// Takes the layer already resolved by the caller, so a default such as "Characters" must exist in
// the style sheet too.
void CheckLayer(const ContentNode& n, const std::string& layer) {
  if (StyleSheet::Get().LayerIndex(layer) < 0) n["layer"].Fail("unknown sorting layer \"" + layer + "\"");
}

void BuildShapeRenderer(GameObject& o, const ContentNode& n) {
  auto* r = o.AddComponent<ShapeRenderer>();
  r->shape = ReadVectorShape(n);
  if (n.Has("color")) r->color = n["color"].ToColor();
  r->sortingLayer = n.String("layer", "Default");
  CheckLayer(n, r->sortingLayer);
  r->sortingOrder = n.Int("order", 0);
}

// Looks up and checks everything before Rig::Build touches the object, so a bad name leaves no
// half-built rig behind. Fail throws, which is why the rig and skin pointers can be used without
// another test.
void BuildRig(GameObject& o, const ContentNode& n) {
  RigLibrary& lib = RigLibrary::Get();
  const std::string rigName = n.String("rig");
  const RigDefinition* rig = lib.FindRig(rigName);
  if (!rig) n["rig"].Fail("no rig named \"" + rigName + "\"");
  const std::string skinName = n.String("skin");
  const SkinDefinition* skin = lib.FindSkin(skinName);
  if (!skin) n["skin"].Fail("no skin named \"" + skinName + "\"");
  // A skin names the one rig it fits; pairing it with a different rig is a content error even when
  // both exist.
  if (skin->rig != rig->name) n["skin"].Fail("skin \"" + skinName + "\" is for rig \"" + skin->rig + "\"");
  const std::string layer = n.String("layer", "Characters");
  CheckLayer(n, layer);
  Rig::Build(o, *rig, *skin, layer, n.Int("order", 0));
}

void BuildStick(GameObject& o, const ContentNode& n) {
  auto* s = o.AddComponent<Stick>();
  if (n.Has("size")) s->size = n["size"].ToVec2();
  s->order = n.Int("order", s->order);
  s->deadZone = n.Float("deadZone", s->deadZone);
  if (s->deadZone < 0 || s->deadZone >= 1) n["deadZone"].Fail("dead zone must be at least 0 and below 1");
}

}  // namespace

void RegisterWindowComponents() {
  ComponentFactory::Register("ShapeRenderer", BuildShapeRenderer);
  ComponentFactory::Register("Rig", BuildRig);
  ComponentFactory::Register("Stick", BuildStick);
}
