#include "scenes/ControlsEditorScene.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "battle/BattleControls.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "menus/ControlPrefs.h"
#include "menus/Controls_Layout_Editor.h"
#include "ui/DragHandle.h"
#include "ui/MenuFocus.h"
#include "ui/UiWidgets.h"

namespace {

// What of the battle's layout the still screen keeps: its pictures, bars, texts and controls,
// and nothing that plays (no fighters, no foes, no animators, no camera following anyone).
constexpr std::string_view kStillComponents[] = {"Image",  "Text",   "Slider", "SpriteRenderer",
                                                 "Camera", "Button", "Stick"};
constexpr std::string_view kDropped[] = {"GameController",       "UI_Button",      "player_Obj",
                                         "boss_Hp_Slider_Ani",   "next_Level_Ani", "pause_Game_Canvas",
                                         "win_Lost_Game_Canvas", "line_Ani",       "start_Game_Text"};
constexpr std::string_view kDroppedRings[] = {"gold_Ball_Icon_Obj[", "hp_Enemy_Ui_Object[", "hit_Effect_Object["};

bool Dropped(const std::string& name) {
  for (std::string_view d : kDropped)
    if (name == d) return true;
  for (std::string_view r : kDroppedRings)
    if (name.rfind(r, 0) == 0) return true;
  return false;
}

nlohmann::json Still(const nlohmann::json& node, const Resources& resources, int depth) {
  if (depth > 32) throw std::runtime_error("the battle layout nests too deep for the controls editor");
  if (node.contains("template")) {
    const Template* t = resources.Find(node["template"].get<std::string>());
    if (!t) throw std::runtime_error("the battle layout includes a missing template");
    return Still(resources.Body(*t), resources, depth + 1);
  }
  nlohmann::json out = nlohmann::json::object();
  for (auto it = node.begin(); it != node.end(); ++it)
    if (it.key() != "components" && it.key() != "children") out[it.key()] = it.value();
  if (node.contains("components")) {
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& c : node["components"]) {
      const std::string type = c.value("type", "");
      bool keep = false;
      for (std::string_view k : kStillComponents) keep = keep || type == k;
      if (!keep) continue;
      nlohmann::json copy = c;
      // A control here is moved, not pressed: it calls nothing and no key triggers it.
      for (const char* field : {"onClick", "onPress", "onRelease", "action"}) copy.erase(field);
      kept.push_back(copy);
    }
    out["components"] = kept;
  }
  if (node.contains("children")) {
    nlohmann::json kids = nlohmann::json::array();
    for (const nlohmann::json& child : node["children"]) {
      if (child.contains("name") && Dropped(child["name"].get<std::string>())) continue;
      kids.push_back(Still(child, resources, depth + 1));
    }
    out["children"] = kids;
  }
  return out;
}

Text* TextOf(Scene& scene, const char* name) {
  GameObject* o = scene.FindAnyByName(name);
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  if (!t) throw std::runtime_error(std::string("the controls editor's bar has no text \"") + name + "\"");
  return t;
}

}  // namespace

void BuildControlsEditorScene(Scene& scene) {
  Engine& engine = Engine::Get();
  Resources& resources = engine.resources();
  // The battle's world (its backdrop and camera) and its HUD with the controls, kept still.
  constexpr const char* kParts[] = {"Play_World", "Play_Hud"};
  for (const char* part : kParts) {
    const std::string still = std::string("Controls_Still_") + part;
    if (resources.Has(still)) continue;
    const Template* t = resources.Find(part);
    if (!t) throw std::runtime_error(std::string("the controls editor needs the battle layout part \"") + part + "\"");
    resources.Add(still, Still(resources.Body(*t), resources, 0), t->file, t->path);
  }
  // The editor and its bar go first: the editor takes the arrows while a control is carried,
  // before the focus does, and the bar lies under the still battle.
  auto* editor =
      resources.Instantiate(scene, "Controls_Layout_Editor", {0, 0, 0})->GetComponent<Controls_Layout_Editor>();
  if (!editor) throw std::runtime_error("the controls editor's layout has no Controls_Layout_Editor");

  // The still battle goes over the bar: a control moved onto it stays in sight and in reach.
  GameObject* root = scene.CreateObject("Play_Scene");
  for (const char* part : kParts) resources.Instantiate(scene, std::string("Controls_Still_") + part, {0, 0, 0}, root);
  const ControlLayout defaults = BattleControls::Defaults(scene);
  std::vector<GameObject*> controls;
  for (const ControlLayout::Control& c : defaults.controls()) {
    GameObject* o = scene.FindAnyByName(c.name);
    auto* h = o->AddComponent<DragHandle>();
    h->size = c.size;
    controls.push_back(o);
  }

  GameObject* ring = scene.CreateObject("controls_Drop_Ring", controls.front()->parent());
  auto* ringImage = ring->AddComponent<Image>();
  ringImage->shape = "circle";

  GameObject* focus = scene.CreateObject("menu_Focus");
  auto* f = focus->AddComponent<MenuFocus>();
  f->backButton = "Controls_Back_Button";
  GameObject* glow = scene.CreateObject("menu_Focus_Glow", focus);
  glow->AddComponent<Image>()->shape = "focus_ring";
  scene.FinishCreation();

  // The stored layout goes over the shipped one as the battle layout places it.
  editor->Setup(ControlPrefs::Layout(defaults), std::move(controls), TextOf(scene, "controls_Message_Text"),
                TextOf(scene, "controls_Size_Text"), TextOf(scene, "controls_Opacity_Text"),
                TextOf(scene, "controls_Hand_Text"), ring);
}
