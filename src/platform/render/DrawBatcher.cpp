#include "render/DrawBatcher.h"

#include <algorithm>

// A frame holds a few dozen commands and a few hundred items: each command looks back over the
// batches made so far, from the newest, until it finds one to join or one whose items it overlaps
// (a batch's bounds rule most of them out at once). The index list is then rebuilt batch by
// batch, each command's indices kept in their order.

DrawBatcher::DrawBatcher() {
  boxes_.reserve(2048);
  boxBatch_.reserve(2048);
  batches_.reserve(256);
  batchOf_.reserve(256);
  indices_.reserve(49152);
  commands_.reserve(256);
}

DrawBatcher::Box DrawBatcher::AddBoxes(const DrawList& list, const DrawCommand& c) {
  Box all{1e30f, 1e30f, -1e30f, -1e30f};
  auto add = [&](const Box& b) {
    boxes_.push_back(b);
    boxBatch_.push_back(-1);
    all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
  };
  auto span = [&](int first, int count) {
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (int i = first; i < first + count; ++i) {
      const DrawVertex& v = list.vertices[static_cast<std::size_t>(list.indices[static_cast<std::size_t>(i)])];
      b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
    }
    return b;
  };
  if (c.kind == DrawCommand::Kind::Text) {
    // The box the text is fitted to, and its outline and drop around it.
    const DrawText& t = list.texts[static_cast<std::size_t>(c.first)];
    const float m = 2 * t.outlineWidth + 2;
    add({t.x - m, t.y - m, t.x + t.w + m, t.y + t.h + m});
  } else if (c.kind == DrawCommand::Kind::Atlas) {
    for (int i = c.first; i < c.first + c.count; i += 6) add(span(i, 6));
  } else {
    add(span(c.first, c.count));  // a mesh's triangles, as one box
  }
  return all;
}

bool DrawBatcher::Blocks(int batch, int firstBox) const {
  const Batch& b = batches_[static_cast<std::size_t>(batch)];
  bool near = false;
  for (std::size_t i = static_cast<std::size_t>(firstBox); i < boxes_.size() && !near; ++i)
    near = b.bounds.Overlaps(boxes_[i]);
  if (!near) return false;
  for (std::size_t j = 0; j < static_cast<std::size_t>(firstBox); ++j) {
    if (boxBatch_[j] != batch) continue;
    for (std::size_t i = static_cast<std::size_t>(firstBox); i < boxes_.size(); ++i)
      if (boxes_[j].Overlaps(boxes_[i])) return true;
  }
  return false;
}

void DrawBatcher::Merge(DrawList& list) {
  const std::size_t n = list.commands.size();
  boxes_.clear();
  boxBatch_.clear();
  batches_.clear();
  batchOf_.assign(n, -1);
  for (std::size_t s = 0; s < n; ++s) {
    const DrawCommand& c = list.commands[s];
    const int firstBox = static_cast<int>(boxes_.size());
    const Box bounds = AddBoxes(list, c);
    int target = -1;
    if (c.kind != DrawCommand::Kind::Text)
      for (int k = static_cast<int>(batches_.size()) - 1; k >= 0; --k) {
        const DrawCommand& b = batches_[static_cast<std::size_t>(k)].command;
        if (b.kind == c.kind && (c.kind == DrawCommand::Kind::Triangles || (b.page == c.page && b.solid == c.solid))) {
          target = k;
          break;
        }
        if (Blocks(k, firstBox)) break;
      }
    if (target < 0) {
      target = static_cast<int>(batches_.size());
      DrawCommand first = c;
      if (c.kind != DrawCommand::Kind::Text) first.count = 0;
      batches_.push_back({first, bounds});
    }
    Batch& b = batches_[static_cast<std::size_t>(target)];
    if (c.kind != DrawCommand::Kind::Text) b.command.count += c.count;
    b.bounds = {std::min(b.bounds.x0, bounds.x0), std::min(b.bounds.y0, bounds.y0), std::max(b.bounds.x1, bounds.x1),
                std::max(b.bounds.y1, bounds.y1)};
    for (std::size_t i = static_cast<std::size_t>(firstBox); i < boxes_.size(); ++i) boxBatch_[i] = target;
    batchOf_[s] = target;
  }
  if (batches_.size() == n) return;  // nothing joined: the list stands as it is
  indices_.clear();
  commands_.clear();
  for (std::size_t k = 0; k < batches_.size(); ++k) {
    DrawCommand out = batches_[k].command;
    if (out.kind != DrawCommand::Kind::Text) {
      out.first = static_cast<int>(indices_.size());
      for (std::size_t s = 0; s < n; ++s) {
        if (batchOf_[s] != static_cast<int>(k)) continue;
        const DrawCommand& c = list.commands[s];
        indices_.insert(indices_.end(), list.indices.begin() + c.first, list.indices.begin() + c.first + c.count);
      }
    }
    commands_.push_back(out);
  }
  // Swapped, not copied: both buffers keep their storage for the next frame.
  list.indices.swap(indices_);
  list.commands.swap(commands_);
}
