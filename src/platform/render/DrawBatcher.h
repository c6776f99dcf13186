#pragma once
#include <vector>

#include "render/DrawList.h"

// Joins a frame's commands into fewer draw calls without changing a pixel: a command whose quads
// (or triangles) could go with an earlier one of the same atlas page and blending is moved back
// into it when nothing drawn between the two overlaps what moves. Blending is order-dependent only
// where pictures overlap, so the frame looks the same; a renderer that pays for each draw call
// and texture switch (OpenGL, above all where it runs on the CPU) draws a HUD of buttons on two or
// three pages in two or three calls instead of one per switch. Texts stay where they are and
// block what they overlap. The storage is kept between frames: a steady frame allocates nothing.
class DrawBatcher {
 public:
  DrawBatcher();
  void Merge(DrawList& list);

 private:
  struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  struct Batch {
    DrawCommand command;
    Box bounds;  // of everything in it
  };
  // The boxes of command `c`'s items, appended to boxes_ (their batch still unset); their union.
  Box AddBoxes(const DrawList& list, const DrawCommand& c);
  bool Blocks(int batch, int firstBox) const;

  std::vector<Box> boxes_;
  std::vector<int> boxBatch_;
  std::vector<Batch> batches_;
  std::vector<int> batchOf_;  // per command of the list
  std::vector<int> indices_;
  std::vector<DrawCommand> commands_;
};
