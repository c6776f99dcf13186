/*
 * Shows the current settings on the panel's widgets and turns presses into changes. Awake finds
 * the widgets by name, and Show_Current draws them all from Settings::Current(). A press copies
 * the current settings, alters one field, hands the whole copy to Settings::Change and redraws.
 * Update compares revisions, so a change made elsewhere shows up here as well.
 */
#include "menus/Settings_Panel.h"

#include <stdexcept>
#include <string>

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "services/Settings.h"
#include "ui/UiWidgets.h"

namespace {

// Throws when the object or its widget is missing, so a wrongly built panel fails in Awake with
// the name in the message. The drawing code relies on this and uses the pointers without null
// checks.
template <class T>
T* Part(GameObject& panel, const std::string& name) {
  GameObject* o = panel.FindDescendant(name);
  T* c = o ? o->GetComponent<T>() : nullptr;
  if (!c) throw std::runtime_error("the settings panel has no \"" + name + "\" with the expected widget");
  return c;
}

// The chosen text size is lit like a chosen tab; a switch is green and says so while it is on.
void ShowChosen(Image* image, bool chosen) { image->shape = chosen ? "tab_on" : "tab_off"; }

// The hub's button sound, when the panel sits in the hub.
void Click(GameObject& panel) {
  // A panel used in a scene without the hub makes no sound here.
  if (auto* hub = panel.scene().FindComponent<Z_Main_Menu_Ui_Controller>()) hub->Add_Sound_Sellect_Button();
}

void ShowSwitch(Image* image, Text* text, bool on) {
  image->shape = on ? "button_green" : "tab_off";
  text->SetText(on ? "ON" : "OFF");
}

}  // namespace

void Settings_Panel::BindOperations() {
  using C = Settings_Panel;
  const char* k = "Settings_Panel";
  Bindings::Bind<C>(k, "Set_Text_Size", &C::Set_Text_Size);
  Bindings::Bind<C>(k, "Switch_Colour_Blind", &C::Switch_Colour_Blind);
  Bindings::Bind<C>(k, "Switch_Reduced_Motion", &C::Switch_Reduced_Motion);
  Bindings::Bind<C>(k, "Switch_Vibration", &C::Switch_Vibration);
}

void Settings_Panel::Awake() {
  GameObject& panel = *gameObject;
  // The buttons are named by index, from "Set_Text_Size_Button[0]" on, and each index must match
  // the same place in Settings::kTextSizes, which Show_Current uses to light the chosen one.
  for (std::size_t i = 0; i < text_Size_Image.size(); ++i)
    text_Size_Image[i] = Part<Image>(panel, "Set_Text_Size_Button[" + std::to_string(i) + "]");
  colour_Blind_Image = Part<Image>(panel, "Switch_Colour_Blind_Button");
  colour_Blind_Text = Part<Text>(panel, "colour_Blind_State_Text");
  reduced_Motion_Image = Part<Image>(panel, "Switch_Reduced_Motion_Button");
  reduced_Motion_Text = Part<Text>(panel, "reduced_Motion_State_Text");
  vibration_Image = Part<Image>(panel, "Switch_Vibration_Button");
  vibration_Text = Part<Text>(panel, "vibration_State_Text");
  // Has to come last, as it draws on every widget found above.
  Show_Current();
}

void Settings_Panel::Update() {
  // Redraws only when the revision differs from the one last drawn, so an idle panel sets no texts
  // each tick.
  if (!shown_ || shownRevision_ != Settings::Revision()) Show_Current();
}

void Settings_Panel::Show_Current() {
  const Settings& s = Settings::Current();
  for (std::size_t i = 0; i < text_Size_Image.size(); ++i)
    ShowChosen(text_Size_Image[i], s.textSize == Settings::kTextSizes[i]);
  ShowSwitch(colour_Blind_Image, colour_Blind_Text, s.palette == Settings::Palette::ColourBlind);
  ShowSwitch(reduced_Motion_Image, reduced_Motion_Text, s.reducedMotion);
  ShowSwitch(vibration_Image, vibration_Text, s.vibration);
  // Noted after drawing, so a press that has already redrawn the panel is not drawn a second time
  // by Update.
  shownRevision_ = Settings::Revision();
  shown_ = true;
}

void Settings_Panel::Set_Text_Size(int percent) {
  // The sound answers the press itself, so it plays even when the size turns out to be the current
  // one.
  Click(*gameObject);
  bool known = false;
  for (int p : Settings::kTextSizes) known = known || p == percent;
  // A size outside the list would leave no button lit, so it is ignored; choosing the current size
  // again makes no change and no new revision.
  if (!known || Settings::Current().textSize == percent) return;
  // A copy of the whole settings, so the fields not touched here keep their values through Change.
  Settings s = Settings::Current();
  s.textSize = percent;
  Settings::Change(s);
  Show_Current();
}

void Settings_Panel::Switch_Colour_Blind() {
  Click(*gameObject);
  Settings s = Settings::Current();
  // The palette is an enum, not a flag, so the switch maps ColourBlind to Standard and anything
  // else to ColourBlind.
  s.palette =
      s.palette == Settings::Palette::ColourBlind ? Settings::Palette::Standard : Settings::Palette::ColourBlind;
  Settings::Change(s);
  Show_Current();
}

void Settings_Panel::Switch_Reduced_Motion() {
  Click(*gameObject);
  Settings s = Settings::Current();
  s.reducedMotion = !s.reducedMotion;
  Settings::Change(s);
  Show_Current();
}

void Settings_Panel::Switch_Vibration() {
  Click(*gameObject);
  Settings s = Settings::Current();
  s.vibration = !s.vibration;
  Settings::Change(s);
  Show_Current();
}
