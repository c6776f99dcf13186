/*
 * Cycles the hero through four skins and counts taps, with the results shown in two texts and a
 * bar. Awake has to find its widgets before either operation runs. Next_Skin ends in Count_Tap, so
 * a skin change counts as a tap and refreshes the texts once.
 */
#include "scenes/Demo_Controller.h"

#include <stdexcept>
#include <string>

#include "animation/Rig.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "ui/UiWidgets.h"

namespace {
const char* const kSkins[] = {"hero", "hero_gold", "shadow_ninja", "brute"};

template <class T>
T* Require(Scene& s, const char* name) {
  GameObject* o = s.FindAnyByName(name);
  T* c = o ? o->GetComponent<T>() : nullptr;
  if (!c) throw std::invalid_argument(std::string("the demo layout needs \"") + name + "\"");
  return c;
}
}  // namespace

void Demo_Controller::Awake() {
  Scene& s = gameObject->scene();
  hero_ = Require<Rig>(s, "hero");
  skinText_ = Require<Text>(s, "skin_Name_Text");
  tapsText_ = Require<Text>(s, "taps_Text");
  energy_ = Require<Slider>(s, "energy_Slider");
  Show();
}

void Demo_Controller::Next_Skin() {
  // Wraps after the last skin: from 3, (3 + 1) % 4 gives 0.
  skin_ = (skin_ + 1) % (sizeof kSkins / sizeof kSkins[0]);
  hero_->ApplySkin(kSkins[skin_]);
  Count_Tap();
}

void Demo_Controller::Count_Tap() {
  ++taps_;
  // On a bar from 0 to 1, 0.75 goes to 1, and the next tap drops it to 0.
  energy_->SetValue(energy_->value + 0.25f > energy_->maxValue ? energy_->minValue : energy_->value + 0.25f);
  Show();
}

void Demo_Controller::Show() {
  skinText_->SetText(hero_->skin());
  tapsText_->SetText("Taps: " + std::to_string(taps_));
}
