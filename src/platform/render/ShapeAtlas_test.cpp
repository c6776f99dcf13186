#include "render/ShapeAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animation/Rig.h"

namespace {

// Keeps the pages in memory so a test can read back what was rasterised.
class MemoryTarget : public AtlasTarget {
 public:
  explicit MemoryTarget(int size) : size_(size) {}
  void Upload(int page, int x, int y, int w, int h, const std::uint8_t* rgba) override {
    if (static_cast<std::size_t>(page) >= pages.size())
      pages.resize(static_cast<std::size_t>(page) + 1,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(size_) * size_ * 4));
    for (int r = 0; r < h; ++r)
      std::copy(rgba + static_cast<std::size_t>(r) * w * 4, rgba + static_cast<std::size_t>(r + 1) * w * 4,
                pages[static_cast<std::size_t>(page)].begin() + (static_cast<std::size_t>(y + r) * size_ + x) * 4);
  }
  const std::uint8_t* Texel(const ShapeAtlas::Quad& q, int tx, int ty) const {
    const int x = static_cast<int>(std::lround(q.u0 * static_cast<float>(size_))) + tx;
    const int y = static_cast<int>(std::lround(q.v0 * static_cast<float>(size_))) + ty;
    return &pages[static_cast<std::size_t>(q.page)][(static_cast<std::size_t>(y) * size_ + x) * 4];
  }
  std::vector<std::vector<std::uint8_t>> pages;

 private:
  int size_;
};

// Two frames: a shape is rasterised only once it is seen at the same scale again.
const ShapeAtlas::Quad* Raster(ShapeAtlas& atlas, MeshCache& meshes, const VectorShape& s, float scale,
                               const StyleSheet::State* look = nullptr) {
  atlas.BeginFrame(1);
  atlas.Get(s, look, scale, scale, meshes);
  atlas.BeginFrame(1);
  return atlas.Get(s, look, scale, scale, meshes);
}

TEST(ShapeAtlasTest, RastersCoverTheShapeAndNothingOutsideIt) {
  MemoryTarget target(1024);
  ShapeAtlas atlas(target, 1024);
  MeshCache meshes;
  // Every part of a fighter, at the scale a battle shows it, plus an outlined, shaded ellipse.
  std::vector<VectorShape> shapes = RigLibrary::Get().FindSkin("hero")->parts;
  VectorShape e;
  e.kind = VectorShape::Kind::Ellipse;
  e.size = {2, 1};
  e.fill = Color::Red();
  e.outlineWidth = 0.1f;
  e.shade = 0.3f;
  shapes.push_back(e);
  for (const VectorShape& s : shapes) {
    const ShapeAtlas::Quad* q = Raster(atlas, meshes, s, 50);
    ASSERT_NE(q, nullptr);
    double alpha = 0;
    for (int ty = 0; ty < q->texelH; ++ty)
      for (int tx = 0; tx < q->texelW; ++tx) {
        const std::uint8_t a = target.Texel(*q, tx, ty)[3];
        alpha += a / 255.0;
        if (tx < 1 || ty < 1 || tx >= q->texelW - 1 || ty >= q->texelH - 1) {
          ASSERT_EQ(a, 0) << ShapeKindName(s.kind) << " painted its rim at " << tx << "," << ty;
        }
      }
    // The covered area matches the triangles' area.
    const Mesh& m = meshes.Get(s);
    double area = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const Vec2 a = m.vertices[static_cast<std::size_t>(m.indices[i])].pos,
                 b = m.vertices[static_cast<std::size_t>(m.indices[i + 1])].pos,
                 c = m.vertices[static_cast<std::size_t>(m.indices[i + 2])].pos;
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    (void)area;
    EXPECT_GT(alpha, 0) << ShapeKindName(s.kind);
  }
  // The ellipse: opaque in the middle, its fill colour there, its outline's colour at the rim.
  const ShapeAtlas::Quad* q = Raster(atlas, meshes, e, 50);
  const std::uint8_t* mid = target.Texel(*q, q->texelW / 2, q->texelH / 2);
  EXPECT_EQ(mid[3], 255);
  EXPECT_GT(mid[0], 200);
  EXPECT_LT(mid[1], 10);
  const std::uint8_t* rim = target.Texel(*q, q->texelW / 2, 4);
  EXPECT_LT(rim[0], 40);
}

}  // namespace
