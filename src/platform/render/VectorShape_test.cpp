#include "render/VectorShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

float CoveredArea(const Mesh& m) {
  float sum = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    Vec2 a = m.vertices[m.indices[i]].pos, b = m.vertices[m.indices[i + 1]].pos, c = m.vertices[m.indices[i + 2]].pos;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return sum;
}

VectorShape Make(VectorShape::Kind k, Vec2 size, float radius = 0, std::vector<Vec2> pts = {}) {
  VectorShape s;
  s.kind = k;
  s.size = size;
  s.radius = radius;
  s.points = std::move(pts);
  return s;
}

TEST(VectorShapeTest, TrianglesCoverExactlyTheShapesArea) {
  const float pi = 3.14159265f;
  struct Case {
    const char* name;
    VectorShape shape;
    float area;
  } cases[] = {
      {"ellipse", Make(VectorShape::Kind::Ellipse, {4, 2}), pi * 2 * 1},
      {"rounded rect", Make(VectorShape::Kind::RoundedRect, {4, 2}, 0.5f), 8 - (4 - pi) * 0.25f},
      {"sharp rect", Make(VectorShape::Kind::RoundedRect, {3, 1}), 3},
      {"capsule", Make(VectorShape::Kind::Capsule, {1, 3}), 2 * 1 + pi * 0.25f},
      // A concave L (clockwise on purpose): ear clipping must neither skip nor overlap a triangle.
      {"concave polygon", Make(VectorShape::Kind::Polygon, {}, 0, {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}), 3},
  };
  for (auto& c : cases) {
    MeshBuffer m;
    Tessellate(c.shape, m, CurveSegments(c.shape, 50, 50));
    EXPECT_NEAR(CoveredArea(m), c.area, c.area * 0.01f) << c.name;
  }
}

TEST(VectorShapeTest, OutlineSitsBehindTheFillAndShadingLightensTheTop) {
  VectorShape s = Make(VectorShape::Kind::RoundedRect, {2, 2}, 0.4f);
  s.fill = {0.5f, 0.5f, 0.5f, 1};
  s.outline = Color::Black();
  s.outlineWidth = 0.1f;
  s.shade = 0.4f;
  s.offset = {10, 0};
  MeshBuffer m;
  Tessellate(s, m, CurveSegments(s, 50, 50));
  // The grown outline comes first, so the fill is drawn over it and only a rim stays visible.
  ASSERT_FALSE(m.vertices.empty());
  EXPECT_EQ(m.vertices.front().color, Color::Black());
  float topShade = 0, bottomShade = 1, minX = 1e9f;
  for (auto& v : m.vertices) {
    minX = std::min(minX, v.pos.x);
    if (v.color == Color::Black()) continue;
    if (v.pos.y > 0.99f) topShade = std::max(topShade, v.color.r);
    if (v.pos.y < -0.99f) bottomShade = std::min(bottomShade, v.color.r);
  }
  EXPECT_GT(topShade, 0.6f);
  EXPECT_LT(bottomShade, 0.4f);
  EXPECT_NEAR(minX, 10 - 1 - 0.1f, 1e-3f);  // offset applied, outline grown by its width
  EXPECT_NEAR(CoveredArea(m), (2.2f * 2.2f - (4 - 3.14159f) * 0.25f) + (4 - (4 - 3.14159f) * 0.16f), 0.05f);
}

// Once per shape and level of detail: a disc drawn much larger is a new mesh, a nearby scale or
// a shape without curves at any scale is not.
TEST(VectorShapeTest, CacheBuildsEachDistinctShapeOnce) {
  MeshCache cache;
  VectorShape a = Make(VectorShape::Kind::Ellipse, {1, 1});
  const std::size_t small = cache.Get(a, 50, 50).vertices.size();
  cache.Get(a, 50, 50);
  cache.Get(a, 50.5f, 50);
  EXPECT_EQ(cache.builds(), 1);
  VectorShape b = a;
  b.fill = Color::Red();
  EXPECT_EQ(cache.Get(b, 50, 50).vertices[1].color, Color::Red());
  EXPECT_GT(cache.Get(a, 400, 400).vertices.size(), small);
  const VectorShape square = Make(VectorShape::Kind::RoundedRect, {1, 1});
  for (float scale : {1.0f, 50.0f, 400.0f}) cache.Get(square, scale, scale);
  EXPECT_EQ(cache.builds(), 4);
}

// However large a curve is on screen (a sun a few units wide inside a sprite drawn across the
// whole screen, a panel's disc, a small dot), no flat side strays visibly from it.
TEST(VectorShapeTest, CurvesAreSmoothAtTheSizeTheyAreDrawn) {
  struct Case {
    const char* what;
    Vec2 size;
    float sx, sy;  // pixels per local unit
    float rotation;
  } cases[] = {
      {"a sun inside a backdrop sprite", {0.07f, 0.14f}, 1020, 500, 0},
      {"the same sun drawn at half the size", {0.07f, 0.14f}, 510, 250, 0},
      {"a fighter's turned limb", {0.6f, 0.3f}, 50, 50, 30},
      {"a panel's disc", {220, 220}, 1, 1, 0},
      {"a small dot", {12, 12}, 1, 1, 0},
      {"a disc on a big screen", {220, 220}, 2.5f, 2.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Measured unturned, in the shape's own axes (the turned case is scaled evenly).
    const VectorShape s = Make(VectorShape::Kind::Ellipse, c.size);
    VectorShape drawn = s;
    drawn.rotation = c.rotation;
    MeshBuffer m;
    Tessellate(s, m, CurveSegments(drawn, c.sx, c.sy));
    // Vertex 0 is the centre, then the rim in order: each side's midpoint against the true
    // ellipse along the same ray, in pixels.
    const float a = c.size.x / 2 * c.sx, b = c.size.y / 2 * c.sy;
    float worst = 0;
    const std::size_t n = m.vertices.size() - 1;
    ASSERT_GE(n, 12u);
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 p = m.vertices[1 + i].pos, q = m.vertices[1 + (i + 1) % n].pos;
      const float x = (p.x + q.x) / 2 * c.sx, y = (p.y + q.y) / 2 * c.sy;
      const float rho = std::sqrt((x / a) * (x / a) + (y / b) * (y / b)), len = std::hypot(x, y);
      worst = std::max(worst, len / rho - len);
    }
    EXPECT_LT(worst, 0.25f);
  }
}

void ExpectSameMesh(const Mesh& got, const VectorShape& s, int segments) {
  MeshBuffer expect;
  Tessellate(s, expect, segments);
  ASSERT_EQ(got.vertices.size(), expect.vertices.size());
  for (std::size_t i = 0; i < got.vertices.size(); ++i) {
    EXPECT_EQ(got.vertices[i].pos, expect.vertices[i].pos);
    EXPECT_EQ(got.vertices[i].color, expect.vertices[i].color);
  }
  EXPECT_TRUE(std::equal(got.indices.begin(), got.indices.end(), expect.indices.begin(), expect.indices.end()));
  EXPECT_EQ(got.min, expect.min);
  EXPECT_EQ(got.max, expect.max);
}

TEST(VectorShapeTest, MeshCacheStaysWithinItsCapacityAndRebuildsWhatItDropped) {
  // A draining bar: a new width every frame must not grow the cache, and a width seen again after
  // it was dropped comes back as the right mesh, not as the one whose storage it took.
  MeshCache cache(8);
  auto bar = [](float w) { return Make(VectorShape::Kind::RoundedRect, {w, 20}); };
  for (int i = 1; i <= 40; ++i) cache.Get(bar(static_cast<float>(i)), 1, 1);
  EXPECT_LE(cache.size(), 8u);
  EXPECT_EQ(cache.builds(), 40);
  for (float w : {3.0f, 40.0f, 1.0f}) {
    SCOPED_TRACE(w);
    ExpectSameMesh(cache.Get(bar(w), 1, 1), bar(w), 0);
  }
  EXPECT_LE(cache.size(), 8u);
  EXPECT_EQ(cache.builds(), 42);  // 40 was still cached; 3 and 1 were rebuilt
  // The most recently used survive a burst of new shapes.
  cache.Get(bar(1), 1, 1);
  for (int i = 100; i < 106; ++i) cache.Get(bar(static_cast<float>(i)), 1, 1);
  const std::int64_t builds = cache.builds();
  cache.Get(bar(1), 1, 1);
  EXPECT_EQ(cache.builds(), builds);
}

TEST(VectorShapeTest, MeshCacheKeepsEveryMeshWholeWhileItsStorageFillsAndPacks) {
  // Meshes of different sizes share two fixed arrays: whatever is pushed out and packed
  // together, each mesh handed out is its shape's, and the arrays never grow past their size.
  struct Case {
    const char* what;
    std::size_t capacity, vertices, indices;
  } cases[] = {
      {"the entries run out first", 6, 4096, 12288},
      {"the vertices run out first", 256, 300, 100000},
      {"the indices run out first", 256, 100000, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshCache cache(c.capacity, c.vertices, c.indices);
    std::vector<VectorShape> shapes;
    for (int i = 0; i < 12; ++i) {
      VectorShape s = Make(i % 3 == 2 ? VectorShape::Kind::RoundedRect : VectorShape::Kind::Ellipse,
                           {1.0f + static_cast<float>(i), 1}, 0.3f);
      s.outlineWidth = i % 2 ? 0.1f : 0;
      shapes.push_back(s);
    }
    // A few shapes in use all along, among others seen once at growing scales.
    for (int round = 0; round < 30; ++round)
      for (int k = 0; k < 4; ++k) {
        const VectorShape& s = shapes[static_cast<std::size_t>((round * 5 + k * 7) % 12)];
        const float scale = 2.0f + static_cast<float>((round + k) % 9) * 6.0f;
        const Mesh m = cache.Get(s, scale, scale);
        ExpectSameMesh(m, s, CurveSegments(s, scale, scale));
        ASSERT_LE(cache.verticesHeld(), c.vertices);
        ASSERT_LE(cache.indicesHeld(), c.indices);
        ASSERT_LE(cache.size(), c.capacity);
      }
    EXPECT_GT(cache.evictions(), 0);
  }
  // One mesh larger than all the storage is still drawn right, and not kept.
  MeshCache tiny(8, 16, 48);
  const VectorShape big = Make(VectorShape::Kind::Ellipse, {100, 100});
  ExpectSameMesh(tiny.Get(big, 10, 10), big, CurveSegments(big, 10, 10));
  EXPECT_EQ(tiny.size(), 0u);
}

TEST(VectorShapeTest, BadShapeContentNamesThePlace) {
  struct Case {
    const char* json;
    const char* expect;
  } cases[] = {
      {R"({"shape": "star", "size": [1, 1]})", "/shape"},
      {R"({"shape": "ellipse", "size": [0, 1]})", "/size"},
      {R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})", "/points"},
      {R"({"shape": "polygon", "points": [[0, 0], [1, 1], [2, 2]]})", "no area"},
      {R"({"shape": "capsule", "size": [1, 2], "shade": 2})", "/shade"},
      {R"({"shape": "capsule", "size": [1, 2], "fill": "#12"})", "/fill"},
  };
  for (auto& c : cases) {
    nlohmann::json j = nlohmann::json::parse(c.json);
    try {
      ReadVectorShape(ContentNode(j, "parts.json", "/p"));
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("parts.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
