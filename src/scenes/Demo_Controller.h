/*
 * Declares the component behind the showcase's buttons, holding plain pointers to layout widgets
 * that stay null until Awake.
 */
#pragma once
#include <cstddef>

#include "core/Component.h"

class Rig;
class Text;
class Slider;

// Drives the showcase scene's buttons.
class Demo_Controller : public Component {
 public:
  void Awake() override;
  void Next_Skin();
  void Count_Tap();
  int taps() const { return taps_; }

 private:
  void Show();
  Rig* hero_ = nullptr;
  Text* skinText_ = nullptr;
  Text* tapsText_ = nullptr;
  Slider* energy_ = nullptr;
  // Index into kSkins; starting at 0, the first Next_Skin applies "hero_gold".
  std::size_t skin_ = 0;
  int taps_ = 0;
};
