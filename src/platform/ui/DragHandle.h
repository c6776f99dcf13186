#pragma once
#include <functional>

#include "ui/Widget.h"

// A widget a finger (or the mouse) picks up and carries: pressed on it, it follows the pointer
// until let go. The object moves with the pointer, keeping where on it the pointer took hold;
// what the drop means is for `onDrop` to decide (the controls editor puts a refused one back).
class DragHandle : public Widget {
 public:
  static constexpr ComponentKind kKind = ComponentKind::DragHandle;
  using KindClass = DragHandle;
  std::function<void(DragHandle&)> onGrab;
  std::function<void(DragHandle&)> onDrop;  // the object's centre is where it was let go
  std::function<void(DragHandle&)> onCancel;

  void PointerDown(Vec2 canvas);
  void PointerMove(Vec2 canvas);
  void PointerUp(Vec2 canvas);
  // Let go without dropping (focus lost, the scene going away): it goes back where it was.
  void Cancel();
  bool held() const { return held_; }
  // Where the object was when picked up.
  Vec2 origin() const { return origin_; }

  void OnDisable() override { Cancel(); }

 private:
  bool held_ = false;
  Vec2 grip_{0, 0};
  Vec2 origin_{0, 0};
};
