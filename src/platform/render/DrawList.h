#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Math.h"
#include "ui/Text.h"

// One frame as triangles and texts in canvas pixels (1000 x 600, y down), in drawing order. The
// vertex layout matches what the renderer submits, so the window copies nothing.
struct DrawVertex {
  float x, y;
  std::uint8_t r, g, b, a;
  float u, v;
};

struct DrawText {
  const std::string* text;  // owned by the widget; valid until the scene changes
  const void* key;          // identifies the widget, for the renderer's texture cache
  float x, y, w, h;         // the box the text is aligned in
  float size;               // canvas pixels
  Color color;
  Color outlineColor;
  float outlineWidth;  // canvas pixels; 0 for none
  Text::Align align;
  bool bold;
};

struct DrawCommand {
  enum class Kind { Triangles, Text, Atlas } kind;
  int first;           // first index (triangles, atlas quads) or the text's index
  int count;           // index count (triangles, atlas quads: six a quad, four vertices each in order)
  int page = 0;        // the atlas page the quads sample
  bool solid = false;  // opaque quads, copied without blending
  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  std::vector<DrawText> texts;
  std::vector<DrawCommand> commands;
  Color clear{0, 0, 0, 1};

  DrawList() {
    vertices.reserve(16384);
    indices.reserve(49152);
    texts.reserve(128);
    commands.reserve(256);
  }
  void Clear() {
    vertices.clear();
    indices.clear();
    texts.clear();
    commands.clear();
  }
  std::size_t TriangleCount() const { return indices.size() / 3; }
};
