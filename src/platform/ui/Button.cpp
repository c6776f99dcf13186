/*
 * Turns a press and its release into calls on bound operations and plain callbacks, with
 * `pressed_` pairing the two; Awake first resolves the named calls into the lists that are run.
 */
#include "ui/Button.h"

#include <stdexcept>

#include "core/GameObject.h"
#include "core/Scene.h"

bool Button::CanPress() const { return interactable && IsActiveAndEnabled(); }

void Button::Press() {
  // A second press before the release is ignored, so onPress runs once per hold.
  if (!CanPress() || pressed_) return;
  pressed_ = true;
  for (auto& c : onPress) c();
}

void Button::Refuse() {
  if (interactable || !IsActiveAndEnabled()) return;
  for (auto& l : refusedListeners) l();
}

void Button::Release(bool click) {
  if (!pressed_) return;
  pressed_ = false;
  for (auto& c : onRelease) c();
  // Checked again because an onRelease call may just have disabled the button.
  if (click && CanPress()) {
    for (auto& c : onClick) c();
    for (auto& l : clickListeners) l();
  }
}

void Button::Awake() {
  for (auto& nc : namedCalls) {
    GameObject* target = nc.target.empty() ? gameObject : gameObject->scene().FindAnyByName(nc.target);
    if (!target)
      throw std::invalid_argument("button \"" + gameObject->name + "\" calls \"" + nc.op + "\" on \"" + nc.target +
                                  "\", which is not in the scene");
    // Any number other than 0 or 1 lands in onRelease.
    std::vector<BoundCall>& list = nc.list == 0 ? onClick : nc.list == 1 ? onPress : onRelease;
    list.push_back(BoundCall::Resolve(*target, nc.op, BindingArg{nc.arg}));
  }
  // Emptied so that another Awake would not bind the same calls twice.
  namedCalls.clear();
}
