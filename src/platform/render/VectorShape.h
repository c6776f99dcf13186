#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Content.h"
#include "core/Math.h"

// A flat shape drawn from triangles: what rig parts, sprites and UI panels are made of. Its
// geometry is local, centred on the origin, y up; `offset` and `rotation` place it on its owner.
struct VectorShape {
  enum class Kind { Ellipse, Capsule, RoundedRect, Polygon };

  Kind kind = Kind::Ellipse;
  Vec2 size{1, 1};           // width and height (not used by polygons)
  float radius = 0;          // corner radius of a rounded rectangle
  std::vector<Vec2> points;  // polygon outline, either winding, may be concave
  Vec2 offset{0, 0};
  float rotation = 0;  // degrees, counter-clockwise
  Color fill = Color::White();
  Color outline = Color::Black();
  float outlineWidth = 0;
  // Vertical shading: the top is lightened and the bottom darkened by this fraction, which gives
  // the soft, rounded look of the game's fighters and panels without textures.
  float shade = 0;

  bool operator==(const VectorShape&) const = default;
  std::uint64_t Hash() const;
};

const char* ShapeKindName(VectorShape::Kind kind);

// Reads a shape: {"shape": "capsule", "size": [w, h], "radius", "points", "offset", "rotation",
// "fill", "outline", "outlineWidth", "shade"}. Bad values are ContentErrors naming the place.
VectorShape ReadVectorShape(const ContentNode& node);

// Triangles with a colour per vertex, in the shape's local space.
struct Mesh {
  struct Vertex {
    Vec2 pos;
    Color color;
  };
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  Vec2 min{0, 0}, max{0, 0};  // bounds of the vertices, for culling
};

// Steps a full turn of the shape's curves (outline included) take so that, drawn at `sx` by `sy`
// pixels per local unit, no flat side shows: a small disc inside a large sprite needs as many as
// the same disc drawn large. 0 for shapes without curves.
int CurveSegments(const VectorShape& shape, float sx, float sy);

// Outline first (as a grown copy of the shape behind the fill), then the fill, so both come out
// as one mesh drawn in one call. Curves take `segments` steps a full turn (see CurveSegments).
void Tessellate(const VectorShape& shape, Mesh& out, int segments);

// Meshes are built once per distinct shape and level of detail (the curve segments its size on
// screen needs) and reused every frame after that. The cache holds at
// most `capacity` meshes: a shape seen for the first time when it is full takes the place (and the
// storage) of the one used longest ago, so widgets whose size keeps changing (a bar that drains)
// neither grow memory nor allocate once the cache has warmed up.
class MeshCache {
 public:
  explicit MeshCache(std::size_t capacity = 1024);
  // The mesh of `shape` drawn at `sx` by `sy` pixels per local unit; it stays valid until the next
  // call that builds one.
  const Mesh& Get(const VectorShape& shape, float sx, float sy);
  std::size_t size() const { return meshes_.size(); }
  std::size_t capacity() const { return capacity_; }
  std::int64_t builds() const { return builds_; }
  void Clear() { meshes_.clear(); }

 private:
  struct Entry {
    VectorShape shape;
    int segments = 0;
    Mesh mesh;
    std::uint64_t lastUsed = 0;
  };
  using Map = std::unordered_multimap<std::uint64_t, Entry>;
  Map meshes_;
  std::size_t capacity_;
  std::uint64_t clock_ = 0;
  std::int64_t builds_ = 0;
};
