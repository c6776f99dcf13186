#pragma once
#include <cstdint>
#include <vector>

class GameObject;
class Scene;

// The order the UI is drawn in, back to front: scene roots in creation order, each object before
// its children, siblings by their widget's `order` (ties keep creation order). Hit testing walks
// the same list from the front, so what is drawn on top is what a finger touches.
class UiOrder {
 public:
  UiOrder() {
    scratch_.reserve(512);
    roots_.reserve(256);
  }
  // Every active object that carries a widget, back to front. `out` is reused between frames.
  void Collect(const Scene& scene, std::vector<GameObject*>& out);

 private:
  void Visit(std::size_t begin, std::size_t end, std::vector<GameObject*>& out);
  void SortSiblings(std::size_t begin, std::size_t end);
  std::vector<GameObject*> scratch_;
  // The scene's roots in creation order, found again only when its content changed.
  std::vector<GameObject*> roots_;
  std::uint64_t rootsStamp_ = 0;
};

int WidgetOrderOf(const GameObject& o);
bool HasWidget(const GameObject& o);
