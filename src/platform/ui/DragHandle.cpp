/*
 * Carries an object with the pointer: PointerDown stores its place and the grip offset, which
 * later moves subtract and Cancel uses to put it back.
 */
#include "ui/DragHandle.h"

#include "core/GameObject.h"

void DragHandle::PointerDown(Vec2 p) {
  const Vec3 at = gameObject->position();
  held_ = true;
  origin_ = {at.x, at.y};
  grip_ = {p.x - at.x, p.y - at.y};
  if (onGrab) onGrab(*this);
}

void DragHandle::PointerMove(Vec2 p) {
  if (!held_) return;
  const Vec3 at = gameObject->position();
  gameObject->SetPosition({p.x - grip_.x, p.y - grip_.y, at.z});
}

void DragHandle::PointerUp(Vec2 p) {
  if (!held_) return;
  PointerMove(p);
  // Cleared before the callback, so a Cancel made from inside onDrop does nothing.
  held_ = false;
  if (onDrop) onDrop(*this);
}

void DragHandle::Cancel() {
  if (!held_) return;
  held_ = false;
  if (gameObject) {
    const Vec3 at = gameObject->position();
    gameObject->SetPosition({origin_.x, origin_.y, at.z});
  }
  if (onCancel) onCancel(*this);
}
