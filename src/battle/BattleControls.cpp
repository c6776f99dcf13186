#include "battle/BattleControls.h"

#include <stdexcept>

#include "core/Scene.h"
#include "ui/Stick.h"
#include "ui/UiWidgets.h"

namespace {

struct Entry {
  const char* name;
  const char* label;  // as a refusal names it
  bool mirrors;
};

// The pause button is not under a thumb, and the top left is the health bar's: the left-handed
// switch leaves it at the top right.
constexpr Entry kControls[] = {
    {"stick", "the stick", true},        {"attack_Button", "Attack", true},   {"block_Button", "Block", true},
    {"charge_Button", "Charge", true},   {"skill_1_Button", "Skill 1", true}, {"skill_2_Button", "Skill 2", true},
    {"skill_3_Button", "Skill 3", true}, {"pause_Button", "Pause", false},
};

GameObject& Control(Scene& scene, const char* name) {
  GameObject* o = scene.FindAnyByName(name);
  if (!o) throw std::runtime_error(std::string("the battle layout has no control \"") + name + "\"");
  return *o;
}

void Fade(GameObject& o, float opacity) {
  for (auto& c : o.components())
    if (auto* w = dynamic_cast<Widget*>(c.get())) w->opacity = opacity;
  for (GameObject* child : o.children()) Fade(*child, opacity);
}

}  // namespace

ControlLayout BattleControls::Defaults(Scene& scene) {
  std::vector<ControlLayout::Control> controls;
  for (const Entry& e : kControls) {
    GameObject& o = Control(scene, e.name);
    // The touch area: the stick's or the button's rectangle, whatever is drawn around it.
    const Widget* touch = o.GetComponent<Stick>();
    if (!touch) touch = o.GetComponent<Button>();
    if (!touch)
      throw std::runtime_error(std::string("the battle control \"") + e.name + "\" is neither a stick nor a button");
    const Widget::Rect r = touch->CanvasRect();
    controls.push_back({e.name, e.label, {r.x + r.w / 2, r.y + r.h / 2}, {r.w, r.h}, e.mirrors});
  }
  return ControlLayout(std::move(controls));
}

void BattleControls::Apply(Scene& scene, const ControlLayout& layout) {
  const float scale = layout.Scale();
  const float opacity = static_cast<float>(layout.opacity()) / 100.0f;
  for (int i = 0; i < static_cast<int>(layout.controls().size()); ++i) {
    GameObject& o = Control(scene, layout.controls()[static_cast<std::size_t>(i)].name.c_str());
    const Vec2 c = layout.Centre(i);
    o.SetPosition({c.x, c.y, o.position().z});
    o.transform.localScale = {scale, scale, 1};
    Fade(o, opacity);
  }
}
