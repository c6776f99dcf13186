/*
 * Turns press and release into callbacks; a click needs a recorded press and a button still
 * pressable after the release callbacks.
 */
#include "Button.h"

#include "GameObject.h"

bool Button::CanPress() const { return interactable && IsActiveAndEnabled(); }

void Button::Press() {
  if (!CanPress() || pressed_) return;
  pressed_ = true;
  for (auto& c : onPress) c();
}

void Button::Release(bool click) {
  if (!pressed_) return;
  pressed_ = false;
  for (auto& c : onRelease) c();
  if (click && CanPress()) {
    for (auto& c : onClick) c();
    for (auto& l : clickListeners) l();
  }
}
