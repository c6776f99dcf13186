/*
 * A press finds the topmost object that takes pointers and, if a widget there accepts it, records
 * a capture tying the pointer id to that object. Later moves and the release go to the captured
 * object, wherever the pointer is by then. Captures belong to one scene at a time, the last one
 * pressed in; a press or release in another scene drops them. Before a captured object is touched,
 * its handle is resolved again, as it may have been destroyed since.
 */
#include "ui/PointerRouter.h"

#include "core/Scene.h"
#include "ui/DragHandle.h"
#include "ui/Stick.h"
#include "ui/UiWidgets.h"

namespace {
// Whether this object takes pointer presses at all (pressable or blocking), and where.
bool TakesPointerAt(const GameObject& o, Vec2 p) {
  for (auto& c : o.components()) {
    if (!c->enabled) continue;
    switch (c->kind()) {
      case ComponentKind::DragHandle:
      case ComponentKind::Button:
      case ComponentKind::Stick:
        // CanPress is not asked here, so a button that cannot be pressed still takes the hit and
        // hides what lies below.
        if (static_cast<const Widget&>(*c).CanvasRect().Contains(p)) return true;
        break;
      case ComponentKind::Image: {
        const auto& image = static_cast<const Image&>(*c);
        if (image.raycastTarget && image.CanvasRect().Contains(p)) return true;
        break;
      }
      default:
        break;
    }
  }
  return false;
}
}  // namespace

GameObject* PointerRouter::HitTest(const Scene& scene, Vec2 p) {
  ui_.Collect(scene, order_);
  // Backwards through the drawing order, so what is drawn last, on top, is hit first.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it)
    if (TakesPointerAt(**it, p)) return *it;
  return nullptr;
}

GameObject* PointerRouter::Resolve(const Scene& scene, const Capture& c) const {
  // The stored pointer is only compared, not followed, since it may dangle once the object is
  // destroyed.
  GameObject* o = scene.Resolve(c.target);
  return o == c.object ? o : nullptr;
}

void PointerRouter::Forget(std::int64_t pointer) {
  // Down calls this before adding, so a pointer has at most one capture and the first match is
  // enough.
  for (std::size_t i = 0; i < captures_.size(); ++i)
    if (captures_[i].pointer == pointer) {
      captures_.erase(captures_.begin() + static_cast<long>(i));
      return;
    }
}

void PointerRouter::Down(Scene& scene, std::int64_t pointer, Vec2 p) {
  if (scene_ != &scene) {
    captures_.clear();
    scene_ = &scene;
  }
  Forget(pointer);  // a lost up event must not leave the old capture behind
  GameObject* hit = HitTest(scene, p);
  if (!hit) return;
  // A handle comes before a button on the same object: the pointer carries it, the keyboard
  // and gamepad focus press the button.
  if (auto* d = hit->GetComponent<DragHandle>(); d && d->enabled && d->CanvasRect().Contains(p)) {
    d->PointerDown(p);
  } else if (auto* s = hit->GetComponent<Stick>(); s && s->enabled && s->CanvasRect().Contains(p)) {
    s->PointerDown(p);
  } else if (auto* b = hit->GetComponent<Button>(); b && b->enabled && b->CanvasRect().Contains(p)) {
    if (!b->CanPress()) return;  // disabled: swallowed, nothing captured
    b->Press();
  } else {
    return;  // a blocker
  }
  captures_.push_back({pointer, hit->handle(), hit});
}

void PointerRouter::Move(Scene& scene, std::int64_t pointer, Vec2 p) {
  if (scene_ != &scene) return;
  for (auto& c : captures_) {
    if (c.pointer != pointer) continue;
    GameObject* o = Resolve(scene, c);
    if (!o) continue;
    // A captured button gets no moves: it stays pressed while the pointer wanders, and Up decides
    // whether it clicks.
    if (auto* d = o->GetComponent<DragHandle>())
      d->PointerMove(p);
    else if (auto* s = o->GetComponent<Stick>())
      s->PointerMove(p);
  }
}

void PointerRouter::Up(Scene& scene, std::int64_t pointer, Vec2 p) {
  if (scene_ != &scene) {
    captures_.clear();
    return;
  }
  for (std::size_t i = 0; i < captures_.size(); ++i) {
    if (captures_[i].pointer != pointer) continue;
    // Must be a copy: the erase shifts later captures into this slot.
    const Capture c = captures_[i];
    captures_.erase(captures_.begin() + static_cast<long>(i));
    GameObject* o = Resolve(scene, c);
    if (!o) return;
    if (auto* d = o->GetComponent<DragHandle>()) {
      d->PointerUp(p);
    } else if (auto* s = o->GetComponent<Stick>()) {
      s->PointerUp();
    } else if (auto* b = o->GetComponent<Button>()) {
      // Only a release over the same button (and on top there) clicks.
      b->Release(HitTest(scene, p) == o);
    }
    return;
  }
}

void PointerRouter::CancelAll(Scene* scene) {
  // With null or another scene the captures are dropped without telling their widgets.
  if (scene && scene == scene_) {
    for (auto& c : captures_)
      if (GameObject* o = Resolve(*scene, c)) {
        if (auto* d = o->GetComponent<DragHandle>())
          d->Cancel();
        else if (auto* s = o->GetComponent<Stick>())
          s->PointerUp();
        else if (auto* b = o->GetComponent<Button>())
          b->Release(false);
      }
  }
  captures_.clear();
}
