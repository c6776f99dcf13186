/*
 * Walks the object tree depth first with scratch_ as one shared stack: the sorted roots lie at the
 * bottom, and each level of children is pushed on top, sorted, visited and cut off again. Collect
 * must place the roots before Visit runs. Visit keeps indexes, not iterators, because a push may
 * move the storage.
 */
#include "ui/UiOrder.h"

#include "core/Scene.h"
#include "ui/Widget.h"

int WidgetOrderOf(const GameObject& o) {
  for (auto& c : o.components())
    if (c->IsWidget()) return static_cast<const Widget&>(*c).order;
  return 0;
}

bool HasWidget(const GameObject& o) {
  for (auto& c : o.components())
    if (c->IsWidget()) return true;
  return false;
}

void UiOrder::Collect(const Scene& scene, std::vector<GameObject*>& out) {
  out.clear();
  if (scene.contentStamp() != rootsStamp_) {
    rootsStamp_ = scene.contentStamp();
    roots_.clear();
    scene.ForEachObject([&](GameObject& o) {
      if (!o.parent()) roots_.push_back(&o);
    });
  }
  // Sorting works on a copy, so roots_ keeps its creation order for the next call's ties.
  scratch_.assign(roots_.begin(), roots_.end());
  SortSiblings(0, scratch_.size());
  Visit(0, scratch_.size(), out);
}

void UiOrder::SortSiblings(std::size_t begin, std::size_t end) {
  // Insertion sort: stable, in place, and sibling lists are short.
  for (std::size_t i = begin + 1; i < end; ++i) {
    GameObject* o = scratch_[i];
    const int key = WidgetOrderOf(*o);
    std::size_t j = i;
    while (j > begin && WidgetOrderOf(*scratch_[j - 1]) > key) {
      scratch_[j] = scratch_[j - 1];
      --j;
    }
    scratch_[j] = o;
  }
}

void UiOrder::Visit(std::size_t begin, std::size_t end, std::vector<GameObject*>& out) {
  for (std::size_t i = begin; i < end; ++i) {
    GameObject* o = scratch_[i];
    // Skipping here drops the whole subtree, since its children are never pushed.
    if (!o->activeSelf() || o->IsDestroyed()) continue;
    if (HasWidget(*o)) out.push_back(o);
    if (o->children().empty()) continue;
    const std::size_t childBegin = scratch_.size();
    for (GameObject* ch : o->children()) scratch_.push_back(ch);
    SortSiblings(childBegin, scratch_.size());
    Visit(childBegin, scratch_.size(), out);
    scratch_.resize(childBegin);
  }
}
