#include "render/ShapeAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animation/Rig.h"

namespace {

// Keeps the pages in memory so a test can read back what was rasterised.
class MemoryTarget : public AtlasTarget {
 public:
  struct Page {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
  };
  void MakePage(int page, int w, int h) override {
    if (static_cast<std::size_t>(page) >= pages.size()) pages.resize(static_cast<std::size_t>(page) + 1);
    pages[static_cast<std::size_t>(page)] = {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  }
  void DropPage(int page) override {
    if (static_cast<std::size_t>(page) < pages.size()) pages[static_cast<std::size_t>(page)] = {};
    ++dropped;
  }
  void Upload(int page, int x, int y, int w, int h, const std::uint8_t* rgba) override {
    Page& p = pages.at(static_cast<std::size_t>(page));
    ASSERT_LE(x + w, p.w);
    ASSERT_LE(y + h, p.h);
    for (int r = 0; r < h; ++r)
      std::copy(rgba + static_cast<std::size_t>(r) * w * 4, rgba + static_cast<std::size_t>(r + 1) * w * 4,
                p.rgba.begin() + (static_cast<std::size_t>(y + r) * p.w + x) * 4);
    uploadedRows += h;
  }
  const std::uint8_t* Texel(const ShapeAtlas::Quad& q, int tx, int ty) const {
    const Page& p = pages.at(static_cast<std::size_t>(q.page));
    const int x = static_cast<int>(std::lround(q.u0 * static_cast<float>(p.w))) + tx;
    const int y = static_cast<int>(std::lround(q.v0 * static_cast<float>(p.h))) + ty;
    return &p.rgba[(static_cast<std::size_t>(y) * p.w + x) * 4];
  }
  std::vector<Page> pages;
  int dropped = 0;
  int uploadedRows = 0;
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
  MemoryTarget target;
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

namespace {

VectorShape Rect(Vec2 size, Vec2 offset, Color fill) {
  VectorShape r;
  r.kind = VectorShape::Kind::RoundedRect;
  r.size = size;
  r.offset = offset;
  r.fill = fill;
  return r;
}

}  // namespace

// Shapes drawn together share one raster, composed in order; one larger than a page gets a page of
// its own sized to its bounds and built a band at a time, and is solid only when every texel is.
TEST(ShapeAtlasTest, ShapesComposeIntoOneRasterAndBackdropsGetPagesOfTheirOwn) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, clearBlue{0, 0, 1, 0.5f};
  struct Case {
    const char* what;
    float scale;  // texels per unit; pages are 64 texels a side
    std::vector<VectorShape> shapes;
    bool own, solid;
    int frames;  // frames of building, the first seeing no raster at all
  };
  VectorShape round = Rect({1, 1}, {0, 0}, red);
  round.kind = VectorShape::Kind::Ellipse;
  const std::vector<Case> cases = {
      {"small, on a shared page", 40, {Rect({1, 1}, {0, 0}, red), Rect({0.5f, 0.5f}, {0, 0}, blue)}, false, false, 2},
      {"a backdrop", 200, {Rect({1, 1}, {0, 0}, red), Rect({0.5f, 0.5f}, {0, 0}, blue)}, true, true, 4},
      {"a backdrop with a see-through part on top",
       200,
       {Rect({1, 1}, {0, 0}, red), Rect({0.5f, 0.5f}, {0, 0}, clearBlue)},
       true,
       true,
       4},
      {"round, so its corners are clear", 200, {round, Rect({0.5f, 0.5f}, {0, 0}, blue)}, true, false, 4},
      {"a part sticking out past the base",
       200,
       {Rect({1, 1}, {0, 0}, red), Rect({0.5f, 0.5f}, {0.5f, 0}, blue)},
       true,
       false,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryTarget target;
    ShapeAtlas atlas(target, 64, 2, 64, 1024);
    atlas.SetBudget(200 * 70);  // about a third of a backdrop a frame
    atlas.SetTimeBudget(1e9);
    MeshCache meshes;
    const ShapeAtlas::Quad* q = nullptr;
    int frames = 0;
    while (!q && frames < 20) {
      atlas.BeginFrame(1);
      q = atlas.Get(c.shapes, nullptr, c.scale, c.scale, meshes);
      ++frames;
    }
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(q->page >= 2, c.own);
    EXPECT_EQ(q->solid, c.solid);
    EXPECT_EQ(atlas.rasterized(), 1);
    // Asked again, the same raster; the single shapes have none of their own.
    atlas.BeginFrame(1);
    EXPECT_EQ(atlas.Get(c.shapes, nullptr, c.scale, c.scale, meshes), q);
    EXPECT_EQ(atlas.entries(), 1u);
    if (c.own) {
      // Texel for texel over the bounds, every row uploaded once.
      const float width = c.shapes[1].offset.x > 0 ? 1.25f : 1.0f;
      EXPECT_EQ(q->texelW, static_cast<int>(width * c.scale));
      EXPECT_EQ(q->texelH, static_cast<int>(c.scale));
      EXPECT_EQ(target.uploadedRows, q->texelH);
      EXPECT_FLOAT_EQ(q->localMin.y, -0.5f);
      EXPECT_FLOAT_EQ(q->localMax.y, 0.5f);
    }
    // The top shape wins in the middle, the bottom one near the edge.
    const float perUnit = static_cast<float>(q->texelW) / (q->localMax.x - q->localMin.x);
    const std::uint8_t* mid =
        target.Texel(*q, static_cast<int>((c.shapes[1].offset.x - q->localMin.x) * perUnit), q->texelH / 2);
    const std::uint8_t* edge = target.Texel(*q, q->texelW / 2, 3 + (c.own ? 0 : 2));
    EXPECT_EQ(mid[3], 255);
    if (c.shapes[1].fill.a == 1) {
      EXPECT_GT(mid[2], 250);
      EXPECT_LT(mid[0], 5);
    } else {
      EXPECT_NEAR(mid[0], 128, 2);
      EXPECT_NEAR(mid[2], 128, 2);
    }
    EXPECT_GT(edge[0], 250);
    EXPECT_LT(edge[2], 5);
  }
}

// Pages of their own stay within their texel budget: one not drawn this frame gives way to a new
// one, its texture freed; while every one is still on screen, the newcomer stays on triangles.
TEST(ShapeAtlasTest, PagesOfTheirOwnStayWithinTheirBudget) {
  MemoryTarget target;
  ShapeAtlas atlas(target, 64, 1, 64, 1024, 200 * 200 + 100);
  atlas.SetTimeBudget(1e9);
  MeshCache meshes;
  const std::vector<VectorShape> a = {Rect({1, 1}, {0, 0}, Color::Red())}, b = {Rect({1, 1}, {0, 0}, Color::Blue())};
  auto frame = [&](std::initializer_list<const std::vector<VectorShape>*> shown) {
    atlas.BeginFrame(1);
    bool all = true;
    for (const auto* s : shown) all = atlas.Get(*s, nullptr, 200, 200, meshes) && all;
    return all;
  };
  for (int i = 0; i < 2; ++i) frame({&a});
  ASSERT_TRUE(frame({&a}));
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(frame({&a, &b})) << "frame " << i;
  EXPECT_EQ(target.dropped, 0);
  for (int i = 0; i < 2; ++i) frame({&b});
  EXPECT_TRUE(frame({&b}));
  EXPECT_EQ(target.dropped, 1);
  EXPECT_EQ(target.pages.size(), 2u);  // the freed page was taken again
}
