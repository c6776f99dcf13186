#include "scenes/ControlsEditorScene.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "battle/BattleControls.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "menus/ControlPrefs.h"
#include "menus/Controls_Layout_Editor.h"
#include "menus/SettingsScreens.h"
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

GameObject* Label(Scene& s, GameObject* parent, const char* name, Vec2 at, Vec2 size, const std::string& text,
                  float fontSize) {
  GameObject* o = s.CreateObject(name, parent);
  o->SetPosition({at.x, at.y, 0});
  auto* t = o->AddComponent<Text>();
  t->size = size;
  t->fontSize = fontSize;
  t->bold = true;
  t->color = {1.0f, 0.953f, 0.831f, 1};
  t->SetText(text);
  return o;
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
  // The editor goes first: it takes the arrows while a control is carried, before the focus does.
  auto* editor = scene.CreateObject("Controls_Layout_Editor")->AddComponent<Controls_Layout_Editor>();
  // The editor's own bar, across the top middle of the screen where no control starts.
  GameObject* bar = scene.CreateObject("controls_Editor_Bar");
  bar->SetPosition({500, 190, 0});
  auto* panel = bar->AddComponent<Image>();
  panel->shape = "panel";
  panel->size = {600, 200};
  panel->color = {1, 1, 1, 0.92f};
  Label(scene, bar, "controls_Title_Text", {500, 112}, {520, 34}, "Controls layout", 28);
  Text* message = Label(scene, bar, "controls_Message_Text", {500, 146}, {540, 28}, "", 19)->GetComponent<Text>();
  Text* size = Label(scene, bar, "controls_Size_Text", {340, 190}, {170, 30}, "", 18)->GetComponent<Text>();
  Text* opacity = Label(scene, bar, "controls_Opacity_Text", {660, 190}, {170, 30}, "", 18)->GetComponent<Text>();
  struct EditorButton {
    const char* name;
    Vec2 at, size;
    const char* shape;
    const char* text;
    std::function<void()> click;
  };
  Text* hand = nullptr;
  const EditorButton buttons[] = {
      {"Controls_Size_Down_Button",
       {230, 190},
       {50, 40},
       "button",
       "-",
       [editor] { editor->Size_Step(-Controls_Layout_Editor::kSizeStep); }},
      {"Controls_Size_Up_Button",
       {450, 190},
       {50, 40},
       "button",
       "+",
       [editor] { editor->Size_Step(Controls_Layout_Editor::kSizeStep); }},
      {"Controls_Opacity_Down_Button",
       {550, 190},
       {50, 40},
       "button",
       "-",
       [editor] { editor->Opacity_Step(-Controls_Layout_Editor::kOpacityStep); }},
      {"Controls_Opacity_Up_Button",
       {770, 190},
       {50, 40},
       "button",
       "+",
       [editor] { editor->Opacity_Step(Controls_Layout_Editor::kOpacityStep); }},
      {"Controls_Left_Handed_Button", {315, 248}, {200, 44}, "button_blue", "", [editor] { editor->Switch_Hand(); }},
      {"Controls_Reset_Button", {530, 248}, {150, 44}, "button_red", "Reset", [editor] { editor->Reset_Layout(); }},
      {"Controls_Back_Button", {695, 248}, {130, 44}, "button_green", "Done", [] { SettingsScreens::Leave(); }},
  };
  for (const EditorButton& b : buttons) {
    GameObject* o = scene.CreateObject(b.name, bar);
    o->SetPosition({b.at.x, b.at.y, 0});
    auto* img = o->AddComponent<Image>();
    img->shape = b.shape;
    img->size = b.size;
    auto* button = o->AddComponent<Button>();
    button->size = b.size;
    button->clickListeners.push_back(b.click);
    const bool isHand = std::string_view(b.name) == "Controls_Left_Handed_Button";
    GameObject* text =
        Label(scene, o, isHand ? "controls_Hand_Text" : "label", b.at, b.size, b.text, b.size.y > 40 ? 20 : 28);
    if (isHand) hand = text->GetComponent<Text>();
  }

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
  editor->Setup(ControlPrefs::Layout(defaults), std::move(controls), message, size, opacity, hand, ring);
}
