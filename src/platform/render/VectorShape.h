#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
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
  // Hash and a second digest independent of it, in one pass: together (128 bits) they tell shapes
  // apart without a copy.
  void Digests(std::uint64_t* hash, std::uint64_t* check) const;
};

const char* ShapeKindName(VectorShape::Kind kind);

// Reads a shape: {"shape": "capsule", "size": [w, h], "radius", "points", "offset", "rotation",
// "fill", "outline", "outlineWidth", "shade"}. Bad values are ContentErrors naming the place.
VectorShape ReadVectorShape(const ContentNode& node);

// Triangles with a colour per vertex, in the shape's local space, as the mesh cache hands them
// out: views of storage someone else keeps (see MeshCache::Get for how long).
struct MeshVertex {
  Vec2 pos;
  Color color;
};
struct Mesh {
  using Vertex = MeshVertex;
  std::span<const Vertex> vertices;
  std::span<const int> indices;
  Vec2 min{0, 0}, max{0, 0};  // bounds of the vertices, for culling
};

// A mesh in storage of its own: what tessellation writes into, reused from one shape to the next.
struct MeshBuffer {
  using Vertex = MeshVertex;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  Vec2 min{0, 0}, max{0, 0};
  operator Mesh() const { return {vertices, indices, min, max}; }
};

// Steps a full turn of the shape's curves (outline included) take so that, drawn at `sx` by `sy`
// pixels per local unit, no flat side shows: a small disc inside a large sprite needs as many as
// the same disc drawn large. 0 for shapes without curves.
int CurveSegments(const VectorShape& shape, float sx, float sy);

// Outline first (as a grown copy of the shape behind the fill), then the fill, so both come out
// as one mesh drawn in one call. Curves take `segments` steps a full turn (see CurveSegments).
void Tessellate(const VectorShape& shape, MeshBuffer& out, int segments);

// Meshes are built once per distinct shape and level of detail (the curve segments its size on
// screen needs) and reused every frame after that. All its storage is taken when the cache is
// made: at most `capacity` meshes, and their vertices and indices packed into two arrays of a
// fixed size. A mesh that finds no room pushes out the half of the cache used longest ago (the
// rest moves together to close the gaps), so shapes first seen mid-fight, or widgets whose size
// keeps changing, neither grow memory nor allocate. Meshes are known by two digests of the shape
// (128 bits), so an entry keeps no copy of it.
class MeshCache {
 public:
  explicit MeshCache(std::size_t capacity = 1024, std::size_t vertices = std::size_t{1} << 15,
                     std::size_t indices = std::size_t{3} << 15);
  // The mesh of `shape` drawn at `sx` by `sy` pixels per local unit; it stays valid until the next
  // call that builds one.
  Mesh Get(const VectorShape& shape, float sx, float sy);
  std::size_t size() const { return used_; }
  std::size_t capacity() const { return entries_.size(); }
  std::size_t verticesHeld() const { return vertices_.size(); }
  std::size_t maxVertices() const { return maxVertices_; }
  std::size_t indicesHeld() const { return indices_.size(); }
  std::int64_t builds() const { return builds_; }
  std::int64_t evictions() const { return evictions_; }
  void Clear();

 private:
  struct Entry {
    std::uint64_t hash = 0, check = 0;
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    Vec2 min{0, 0}, max{0, 0};
    std::uint64_t lastUsed = 0;
  };
  Mesh View(const Entry& e) const;
  // Drops the older half of the entries (all of them when `all`) and packs the rest together.
  void Evict(bool all);
  void Reindex();

  std::vector<Entry> entries_;  // the first used_ are in use
  std::size_t used_ = 0;
  std::vector<std::int32_t> slots_;  // entry positions by hash, open addressing; -1 is free
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
  std::size_t maxVertices_, maxIndices_;
  std::vector<std::uint64_t> ages_;  // scratch for choosing what to drop
  MeshBuffer scratch_;               // the mesh being built
  std::uint64_t clock_ = 0;
  std::int64_t builds_ = 0, evictions_ = 0;
};
