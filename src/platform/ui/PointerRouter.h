#pragma once
#include <cstdint>
#include <vector>

#include "core/GameObject.h"
#include "core/Math.h"
#include "ui/UiOrder.h"

class Scene;

// Turns pointers (fingers and the mouse) on the 1000 x 600 canvas into widget presses. A press
// goes to the topmost button, stick or input blocker (an Image with raycastTarget) under it;
// a disabled button or a blocker swallows the press. A button clicks only when the same pointer
// is released over it again. Each pointer keeps what it pressed, so the stick and a held button
// work at the same time.
class PointerRouter {
 public:
  static constexpr std::int64_t kMouse = -1;

  PointerRouter() {
    captures_.reserve(16);
    order_.reserve(512);
  }

  void Down(Scene& scene, std::int64_t pointer, Vec2 canvas);
  void Move(Scene& scene, std::int64_t pointer, Vec2 canvas);
  void Up(Scene& scene, std::int64_t pointer, Vec2 canvas);
  // Lets go of everything without clicking (focus lost, scene switch).
  void CancelAll(Scene* scene);
  // The object that would take a press at this point, or null.
  GameObject* HitTest(const Scene& scene, Vec2 canvas);
  std::size_t captured() const { return captures_.size(); }

 private:
  struct Capture {
    std::int64_t pointer;
    ObjectHandle target;
    GameObject* object;
  };
  GameObject* Resolve(const Scene& scene, const Capture& c) const;
  void Forget(std::int64_t pointer);

  std::vector<Capture> captures_;
  std::vector<GameObject*> order_;
  UiOrder ui_;
  const Scene* scene_ = nullptr;
};
