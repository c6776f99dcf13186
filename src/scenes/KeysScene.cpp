/*
 * Builds the key binding screen in code, without a layout template. It lays out one button per
 * bound action in two columns, battle on the left and menus on the right, and collects each row's
 * two value texts. Pressing a row passes its action number to the panel's Ask. The panel receives
 * the rows and the message text in Setup, after all objects exist.
 */
#include "scenes/KeysScene.h"

#include <functional>
#include <string>

#include "core/Scene.h"
#include "menus/Keys_Remap_Panel.h"
#include "menus/SettingsScreens.h"
#include "ui/MenuFocus.h"
#include "ui/UiWidgets.h"

namespace {

const Color kCream{1.0f, 0.953f, 0.831f, 1};

// Places the text by its middle in screen coordinates, even when it has a parent: callers pass the
// same x and y they used for the row or button.
Text* AddText(Scene& s, GameObject* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text,
              float fontSize, Text::Align align = Text::Align::Center) {
  GameObject* o = s.CreateObject(name, parent);
  o->SetPosition({at.x, at.y, 0});
  auto* t = o->AddComponent<Text>();
  t->size = size;
  t->fontSize = fontSize;
  t->bold = true;
  t->color = kCream;
  t->align = align;
  t->SetText(text);
  return t;
}

// Makes a picture and a click area of the same size on one object. The caption is added by the
// caller as a child text.
GameObject* AddButton(Scene& s, const std::string& name, Vec2 at, Vec2 size, const char* shape,
                      std::function<void()> click) {
  GameObject* o = s.CreateObject(name);
  o->SetPosition({at.x, at.y, 0});
  auto* img = o->AddComponent<Image>();
  img->shape = shape;
  img->size = size;
  auto* b = o->AddComponent<Button>();
  b->size = size;
  b->clickListeners.push_back(std::move(click));
  return o;
}

}  // namespace

void BuildKeysScene(Scene& scene) {
  GameObject* back = scene.CreateObject("keys_Background");
  back->SetPosition({500, 300, 0});
  auto* fill = back->AddComponent<Image>();
  fill->shape = "plain";
  fill->size = {1000, 600};
  fill->color = {0.114f, 0.086f, 0.251f, 1};  // night
  AddText(scene, nullptr, "keys_Title_Text", {500, 32}, {600, 52}, "Keys and gamepad", 34);

  auto* panel = scene.CreateObject("Keys_Remap_Panel")->AddComponent<Keys_Remap_Panel>();
  // Battle actions down the left, menu actions down the right; each row is one button holding
  // three columns side by side (the action, its keys, its pad buttons) that never overlap. The
  // rows take the screen's whole width. The battle's eleven rows fill its height; the six menu
  // rows are taller, so a long pair of keys ("Return, Keypad Enter") wraps onto two lines
  // instead of shrinking.
  constexpr float kRowW = 480, kTop = 108;
  // Measured from the row's middle, the label spans -234 to -76, the keys -70 to 79 and the pad 85
  // to 234. That leaves 6 between columns and 6 at each end of a 480 wide row, so widening one
  // column means moving the others.
  constexpr float kLabelLeft = -234, kLabelW = 158;  // from the row's middle
  constexpr float kKeysX = 4.5f, kKeysW = 149;
  constexpr float kPadX = 159.5f, kPadW = 149;
  // Here top is the middle of the first row, not its upper edge, and pitch is the distance between
  // row middles.
  struct Side {
    float x, top, rowH, pitch;
  };
  // The extra 6 lines up the upper edges of both columns: 108 - 19 and 114 - 25 are both 89. The
  // last battle row is centred at 108 + 10 * 43 = 538 and ends at 557, above the fixed note that
  // starts at 568.
  constexpr Side kBattle{250, kTop, 38, 43}, kMenu{750, kTop + 6, 50, 54};
  std::vector<Keys_Remap_Panel::Row> rows;
  // Relies on the enum's order: battle actions come before MenuUp, so its value is also the number
  // of battle rows.
  const int battle = static_cast<int>(BoundAction::MenuUp);
  for (const Side& side : {kBattle, kMenu}) {
    // The sides are told apart by their x, 250 or 750, with the screen's middle between them.
    const bool menu = side.x > 500;
    const float x = side.x, y = kTop - 35;
    AddText(scene, nullptr, menu ? "keys_Menu_Heading" : "keys_Battle_Heading", {x + kLabelLeft + kLabelW / 2, y},
            {kLabelW, 30}, menu ? "In menus" : "In battle", 20, Text::Align::Left);
    AddText(scene, nullptr, menu ? "keys_Menu_Keys_Heading" : "keys_Battle_Keys_Heading", {x + kKeysX, y}, {kKeysW, 30},
            "Keys", 18);
    AddText(scene, nullptr, menu ? "keys_Menu_Pad_Heading" : "keys_Battle_Pad_Heading", {x + kPadX, y}, {kPadW, 30},
            "Gamepad", 18);
  }
  for (int a = 0; a < static_cast<int>(BoundAction::Count); ++a) {
    const bool menu = a >= battle;
    const Side& side = menu ? kMenu : kBattle;
    const float x = side.x;
    // Menu rows count again from 0, so MenuUp sits at the top of the right column.
    const float y = side.top + side.pitch * static_cast<float>(menu ? a - battle : a);
    const std::string name = std::string("Rebind_") + KeyBindings::Name(static_cast<BoundAction>(a)) + "_Button";
    // The action number is captured by value, because the loop variable is gone by the time the
    // row is pressed.
    GameObject* row = AddButton(scene, name, {x, y}, {kRowW, side.rowH}, "panel_dark", [panel, a] { panel->Ask(a); });
    AddText(scene, row, "label", {x + kLabelLeft + kLabelW / 2, y}, {kLabelW, side.rowH},
            KeyBindings::Label(static_cast<BoundAction>(a)), 18, Text::Align::Left);
    Keys_Remap_Panel::Row r;
    r.keys = AddText(scene, row, name + "_Keys", {x + kKeysX, y}, {kKeysW, side.rowH}, "", 16);
    r.pad = AddText(scene, row, name + "_Pad", {x + kPadX, y}, {kPadW, side.rowH}, "", 16);
    // Rows are added in action order, so a row's index equals the number its button passes to Ask.
    rows.push_back(r);
  }
  Text* message = AddText(scene, nullptr, "keys_Message_Text", {750, 442}, {470, 60}, "", 18);
  GameObject* reset =
      AddButton(scene, "Keys_Reset_Button", {660, 514}, {300, 50}, "button_red", [panel] { panel->Reset_Bindings(); });
  AddText(scene, reset, "label", {660, 514}, {276, 50}, "Reset to defaults", 22);
  GameObject* done =
      AddButton(scene, "Keys_Back_Button", {910, 514}, {160, 50}, "button_green", [] { SettingsScreens::Leave(); });
  AddText(scene, done, "label", {910, 514}, {150, 50}, "Done", 22);
  AddText(scene, nullptr, "keys_Fixed_Text", {500, 580}, {960, 24},
          "The left stick always moves; F11 and Alt+Enter switch full screen", 15);

  GameObject* focus = scene.CreateObject("menu_Focus");
  // Must match the name given to the Done button above.
  focus->AddComponent<MenuFocus>()->backButton = "Keys_Back_Button";
  scene.CreateObject("menu_Focus_Glow", focus)->AddComponent<Image>()->shape = "focus_ring";
  scene.FinishCreation();
  panel->Setup(std::move(rows), message);
}
