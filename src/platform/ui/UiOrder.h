#pragma once
#include <vector>

class GameObject;
class Scene;

// The order the UI is drawn in, back to front: scene roots in creation order, each object before
// its children, siblings by their widget's `order` (ties keep creation order). Hit testing walks
// the same list from the front, so what is drawn on top is what a finger touches.
class UiOrder {
 public:
  UiOrder() { scratch_.reserve(512); }
  // Every active object that carries a widget, back to front. `out` is reused between frames.
  void Collect(const Scene& scene, std::vector<GameObject*>& out);

 private:
  void Visit(std::size_t begin, std::size_t end, std::vector<GameObject*>& out);
  void SortSiblings(std::size_t begin, std::size_t end);
  std::vector<GameObject*> scratch_;
};

int WidgetOrderOf(const GameObject& o);
bool HasWidget(const GameObject& o);
