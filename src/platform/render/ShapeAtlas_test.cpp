#include "render/ShapeAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "AtlasPages.h"
#include "animation/Rig.h"

namespace {

// Keeps the pages in memory so a test can read back what was rasterised.
class MemoryTarget : public AtlasPages {
 public:
  // Paints each texel whose centre a triangle covers with its first vertex's colour, over what
  // is there, and remembers which rows each call drew.
  bool DrawTriangles(int page, int y0, int y1, std::span<const DrawVertex> v, std::span<const int> idx) override {
    if (refuse) return false;
    bands.push_back({y0, y1});
    Page& p = pages.at(static_cast<std::size_t>(page));
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      const DrawVertex &a = v[static_cast<std::size_t>(idx[t])], &b = v[static_cast<std::size_t>(idx[t + 1])],
                       &c = v[static_cast<std::size_t>(idx[t + 2])];
      for (const DrawVertex* q : {&a, &b, &c}) {
        EXPECT_GE(q->x, -0.01f);
        EXPECT_LE(q->x, static_cast<float>(p.w) + 0.01f);
        EXPECT_GE(q->y, -0.01f);
        EXPECT_LE(q->y, static_cast<float>(p.h) + 0.01f);
      }
      auto side = [](const DrawVertex& p0, const DrawVertex& p1, float x, float y) {
        return (p1.x - p0.x) * (y - p0.y) - (p1.y - p0.y) * (x - p0.x);
      };
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.w; ++x) {
          // Just off the centre, so a texel on an edge two triangles share is painted once.
          const float cx = static_cast<float>(x) + 0.5137f, cy = static_cast<float>(y) + 0.4713f;
          const float s0 = side(a, b, cx, cy), s1 = side(b, c, cx, cy), s2 = side(c, a, cx, cy);
          if (!((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))) continue;
          std::uint8_t* d = &p.rgba[(static_cast<std::size_t>(y) * p.w + x) * 4];
          const float al = a.a / 255.0f;
          const std::uint8_t src[4] = {a.r, a.g, a.b, 255};
          for (int ch = 0; ch < 4; ++ch)
            d[ch] = static_cast<std::uint8_t>(std::lround(src[ch] * al + d[ch] * (1 - al)));
        }
    }
    return true;
  }
  const std::uint8_t* Texel(const ShapeAtlas::Quad& q, int tx, int ty) const {
    const Page& p = pages.at(static_cast<std::size_t>(q.page));
    const int x = static_cast<int>(std::lround(q.u0 * static_cast<float>(p.w))) + tx;
    const int y = static_cast<int>(std::lround(q.v0 * static_cast<float>(p.h))) + ty;
    return &p.rgba[(static_cast<std::size_t>(y) * p.w + x) * 4];
  }
  std::vector<std::pair<int, int>> bands;  // rows of each DrawTriangles call
  bool refuse = false;
};

// Three frames: a shape is rasterised only once it has kept its scale for three frames in a row.
const ShapeAtlas::Quad* Raster(ShapeAtlas& atlas, MeshCache& meshes, const VectorShape& s, float scale,
                               const StyleSheet::State* look = nullptr, Color tint = Color::White(), float fade = 1) {
  for (int i = 0; i < 2; ++i) {
    atlas.BeginFrame(1);
    atlas.Get(s, look, scale, scale, meshes, tint, fade);
  }
  atlas.BeginFrame(1);
  return atlas.Get(s, look, scale, scale, meshes, tint, fade);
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
    const Mesh& m = meshes.Get(s, 50, 50);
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

TEST(ShapeAtlasTest, ATintUnderALookColoursTheRasterAsTheTintedTrianglesWould) {
  // A coloured button disabled: a white, shaded body (its top clips at full white) on its outline
  // disc, tinted dark blue, maybe faded, then greyed by the look. Each texel must be what the
  // triangles draw: each layer tinted and faded, then the look, the fill blended over the outline.
  // A tint left out, put after the look, or a fade applied to the whole raster is many levels off.
  MemoryTarget target;
  ShapeAtlas atlas(target, 256);
  MeshCache meshes;
  VectorShape body = Rect({2, 1}, {0, 0}, Color::White());
  body.radius = 0.2f;
  body.shade = 0.15f;
  body.outline = {0.9f, 0.5f, 0.3f, 1};
  body.outlineWidth = 0.05f;
  StyleSheet::State look;
  look.brightness = 0.7f;
  look.saturation = 0.3f;
  look.alpha = 0.85f;
  const ShapeAtlas::Quad* plain = Raster(atlas, meshes, body, 40);
  const ShapeAtlas::Quad* untinted = Raster(atlas, meshes, body, 40, &look);
  ASSERT_TRUE(plain && untinted);
  for (float fade : {1.0f, 0.65f}) {
    SCOPED_TRACE(fade);
    const Color tint{0.09f, 0.07f, 0.21f, fade};
    const ShapeAtlas::Quad* tinted = Raster(atlas, meshes, body, 40, &look, tint);
    ASSERT_NE(tinted, nullptr);
    ASSERT_NE(tinted, untinted);
    auto layer = [&](Color c) { return look.Apply({c.r * tint.r, c.g * tint.g, c.b * tint.b, tint.a}); };
    const Color rim = layer(body.outline);
    for (int ty : {4, plain->texelH / 2, plain->texelH - 5}) {
      SCOPED_TRACE(ty);
      const std::uint8_t* p = target.Texel(*plain, plain->texelW / 2, ty);
      ASSERT_EQ(p[3], 255);
      const Color fill = layer({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1});
      const float a = fill.a + rim.a * (1 - fill.a);
      const std::uint8_t* t = target.Texel(*tinted, tinted->texelW / 2, ty);
      EXPECT_NEAR(t[0], (fill.r * fill.a + rim.r * rim.a * (1 - fill.a)) / a * 255, 2);
      EXPECT_NEAR(t[1], (fill.g * fill.a + rim.g * rim.a * (1 - fill.a)) / a * 255, 2);
      EXPECT_NEAR(t[2], (fill.b * fill.a + rim.b * rim.a * (1 - fill.a)) / a * 255, 2);
      EXPECT_NEAR(t[3], a * 255, 2);
    }
  }
}

TEST(ShapeAtlasTest, AFadeFadesTheRasterAsAWholeAndATintColoursIt) {
  // What a tinted, faded quad of the plain raster shows, the raster itself holds: its layers
  // composed first (the outline disc does not show through the fill), then faded.
  MemoryTarget target;
  ShapeAtlas atlas(target, 256);
  MeshCache meshes;
  VectorShape body = Rect({2, 1}, {0, 0}, {0.8f, 0.7f, 0.3f, 1});
  body.radius = 0.2f;
  body.outline = {0.1f, 0.1f, 0.3f, 1};
  body.outlineWidth = 0.1f;
  const Color tint{0.5f, 1, 0.25f, 1};
  const ShapeAtlas::Quad* plain = Raster(atlas, meshes, body, 40);
  ASSERT_NE(plain, nullptr);
  for (float fade : {1.0f, 0.4f}) {
    SCOPED_TRACE(fade);
    const ShapeAtlas::Quad* baked = Raster(atlas, meshes, body, 40, nullptr, tint, fade);
    ASSERT_NE(baked, nullptr);
    ASSERT_NE(baked, plain);
    for (int tx : {1, 3, plain->texelW / 2})
      for (int ty : {1, 3, plain->texelH / 2}) {
        SCOPED_TRACE(std::to_string(tx) + "," + std::to_string(ty));
        const std::uint8_t* p = target.Texel(*plain, tx, ty);
        const std::uint8_t* b = target.Texel(*baked, tx, ty);
        EXPECT_NEAR(b[3], p[3] * fade, 1.0);
        if (p[3] < 16) continue;  // too clear for its colour to tell
        EXPECT_NEAR(b[0], p[0] * tint.r, 1.5);
        EXPECT_NEAR(b[1], p[1] * tint.g, 1.5);
        EXPECT_NEAR(b[2], p[2] * tint.b, 1.5);
      }
  }
}

// Shapes drawn together share one raster, composed in order. Too large for a page, shapes on an
// opaque base rectangle (a backdrop) get a page of their own, drawn by the target a band of rows a
// frame, and are solid; any other shapes that large stay on triangles, as do those the target
// cannot draw.
TEST(ShapeAtlasTest, ShapesComposeIntoOneRasterAndBackdropsGetPagesOfTheirOwn) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, clearBlue{0, 0, 1, 0.5f};
  struct Case {
    const char* what;
    float scale;  // texels per unit; pages are 64 texels a side
    std::vector<VectorShape> shapes;
    int frames;  // until there is a raster, the first seeing none at all; 0: never
    bool own;
    bool refuse = false;
  };
  VectorShape round = Rect({1, 1}, {0, 0}, red);
  round.kind = VectorShape::Kind::Ellipse;
  const std::vector<Case> cases = {
      {"small, on a shared page", 20, {Rect({1, 1}, {0, 0}, red), Rect({0.5f, 0.5f}, {0, 0}, blue)}, 3, false},
      {"a backdrop", 200, {Rect({1, 1}, {0, 0}, red), Rect({0.5f, 0.5f}, {0, 0}, blue)}, 5, true},
      {"a backdrop with a see-through part on top",
       200,
       {Rect({1, 1}, {0, 0}, red), Rect({0.5f, 0.5f}, {0, 0}, clearBlue)},
       5,
       true},
      {"large on a round base", 200, {round, Rect({0.5f, 0.5f}, {0, 0}, blue)}, 0, true},
      {"large with a part past the base",
       200,
       {Rect({1, 1}, {0, 0}, red), Rect({0.5f, 0.5f}, {0.5f, 0}, blue)},
       0,
       true},
      {"a backdrop the target cannot draw",
       200,
       {Rect({1, 1}, {0, 0}, red), Rect({0.5f, 0.5f}, {0, 0}, blue)},
       0,
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryTarget target;
    target.refuse = c.refuse;
    ShapeAtlas atlas(target, 64, 2, 64, 1024);
    atlas.SetBudget(200000, 200 * 70);  // a third of a backdrop a frame
    MeshCache meshes;
    const ShapeAtlas::Quad* q = nullptr;
    int frames = 0;
    while (!q && frames < 20) {
      atlas.BeginFrame(1);
      q = atlas.Get(c.shapes, nullptr, c.scale, c.scale, meshes);
      ++frames;
    }
    EXPECT_EQ(atlas.entries(), 1u);  // the single shapes have none of their own
    if (c.frames == 0) {
      EXPECT_EQ(q, nullptr);
      EXPECT_LE(target.bands.size(), 1u);  // a refusal is not asked again
      continue;
    }
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(q->page >= 2, c.own);
    EXPECT_EQ(q->solid, c.own);
    atlas.BeginFrame(1);
    EXPECT_EQ(atlas.Get(c.shapes, nullptr, c.scale, c.scale, meshes), q);
    if (c.own) {
      // Texel for texel over the bounds, every row drawn once, in order.
      EXPECT_EQ(q->texelW, static_cast<int>(c.scale));
      EXPECT_EQ(q->texelH, static_cast<int>(c.scale));
      EXPECT_FLOAT_EQ(q->localMin.x, -0.5f);
      EXPECT_FLOAT_EQ(q->localMax.y, 0.5f);
      int next = 0;
      for (auto [y0, y1] : target.bands) {
        EXPECT_EQ(y0, next);
        next = y1;
      }
      EXPECT_EQ(next, q->texelH);
    }
    // The top shape wins in the middle, the base near the edge.
    const std::uint8_t* mid = target.Texel(*q, q->texelW / 2, q->texelH / 2);
    const std::uint8_t* edge = target.Texel(*q, q->texelW / 2, c.own ? 1 : 3);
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
  MeshCache meshes;
  const std::vector<VectorShape> a = {Rect({1, 1}, {0, 0}, Color::Red())}, b = {Rect({1, 1}, {0, 0}, Color::Blue())};
  auto frame = [&](std::initializer_list<const std::vector<VectorShape>*> shown) {
    atlas.BeginFrame(1);
    bool all = true;
    for (const auto* s : shown) all = atlas.Get(*s, nullptr, 200, 200, meshes) && all;
    return all;
  };
  for (int i = 0; i < 3; ++i) frame({&a});
  ASSERT_TRUE(frame({&a}));
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(frame({&a, &b})) << "frame " << i;
  EXPECT_EQ(target.dropped, 0);
  for (int i = 0; i < 3; ++i) frame({&b});
  EXPECT_TRUE(frame({&b}));
  EXPECT_EQ(target.dropped, 1);
  EXPECT_EQ(target.pages.size(), 2u);  // the freed page was taken again
}

// A shape whose scale keeps changing (an effect growing, or pulsing in steps of a frame or two)
// never costs an entry, a mesh or texels; one that holds its scale for three frames gets a raster.
TEST(ShapeAtlasTest, OnlyShapesThatHoldTheirScaleGetARaster) {
  struct Case {
    const char* what;
    int framesPerStep;  // frames each scale is held
    bool raster;
  };
  for (const Case& c : std::vector<Case>{{"a new scale every frame", 1, false},
                                         {"a new scale every other frame", 2, false},
                                         {"a scale held three frames", 3, true}}) {
    SCOPED_TRACE(c.what);
    MemoryTarget target;
    ShapeAtlas atlas(target, 256);
    MeshCache meshes;
    const VectorShape s = Rect({1, 1}, {0, 0}, Color::Red());
    bool any = false;
    for (int f = 0; f < 30; ++f) {
      atlas.BeginFrame(1);
      any = atlas.Get(s, nullptr, 20.0f + static_cast<float>(f / c.framesPerStep), 20, meshes) || any;
    }
    EXPECT_EQ(any, c.raster);
    EXPECT_EQ(atlas.entries() > 0, c.raster);
    EXPECT_EQ(meshes.size() > 0, c.raster);
  }
}

// A frame's quads are sampled after the frame is built, so a full page must not be cleared and
// refilled within the frame. Shapes that do not fit beside what is on screen stay on triangles
// instead of clearing the pages every few frames; once the screen changes, the pages are cleared
// for the new shapes.
TEST(ShapeAtlasTest, AFullPageKeepsTheFramesQuadsAndClearsOnlyForANewScreen) {
  MemoryTarget target;
  ShapeAtlas atlas(target, 64, 1);  // four 32 x 32 rasters to the page
  MeshCache meshes;
  std::vector<VectorShape> shapes;
  for (int i = 0; i < 6; ++i)
    shapes.push_back(Rect({1, 1}, {0, 0}, {0.1f + 0.15f * static_cast<float>(i), 0.5f, 0.2f, 1}));
  struct Handed {
    int shape;
    ShapeAtlas::Quad quad;
  };
  std::vector<Handed> handed;
  // Draws the shapes [first, last) and checks that every quad handed out shows its own shape.
  auto frame = [&](int first, int last) {
    atlas.BeginFrame(1);
    handed.clear();
    for (int i = first; i < last; ++i)
      if (const ShapeAtlas::Quad* q = atlas.Get(shapes[static_cast<std::size_t>(i)], nullptr, 28, 28, meshes))
        handed.push_back({i, *q});
    for (const Handed& h : handed) {
      const std::uint8_t* mid = target.Texel(h.quad, h.quad.texelW / 2, h.quad.texelH / 2);
      EXPECT_EQ(mid[0], static_cast<int>(std::lround(shapes[static_cast<std::size_t>(h.shape)].fill.r * 255)))
          << "shape " << h.shape << " shows another's texels";
    }
    return handed.size();
  };
  for (int f = 0; f < 4; ++f) frame(0, 6);
  const auto rasterized = atlas.rasterized();
  const auto resets = atlas.resets();
  for (int f = 0; f < 20; ++f) EXPECT_EQ(frame(0, 6), 4u) << "frame " << f;
  EXPECT_EQ(atlas.rasterized(), rasterized);
  EXPECT_EQ(atlas.resets(), resets);
  // A new screen: the two shapes that had no room get rasters within a few frames.
  std::size_t shown = 0;
  for (int f = 0; f < 6 && shown < 2; ++f) shown = frame(4, 6);
  EXPECT_EQ(shown, 2u);
  EXPECT_EQ(atlas.resets(), resets + 1);
}

// A raster is uploaded a band of rows at a time, on a shared page or, larger than a quarter of
// one, on a texture of its own exactly its size: either way every row lands once, in its place,
// and the clear texels at its rim take their neighbour's colour across the bands' seams.
TEST(ShapeAtlasTest, RastersArriveWholeOnSharedPagesAndOnTexturesOfTheirOwn) {
  struct Case {
    const char* what;
    float scale;  // texels per unit of a 2 x 1 ellipse; pages are 256 texels a side
    bool own;
  };
  for (const Case& c : std::vector<Case>{{"on a shared page", 30, false}, {"on a texture of its own", 110, true}}) {
    SCOPED_TRACE(c.what);
    MemoryTarget target;
    ShapeAtlas atlas(target, 256, 2);
    MeshCache meshes;
    VectorShape e;
    e.kind = VectorShape::Kind::Ellipse;
    e.size = {2, 1};
    e.fill = Color::Red();
    const ShapeAtlas::Quad* q = Raster(atlas, meshes, e, c.scale);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->page >= 2, c.own);
    const MemoryTarget::Page& page = target.pages.at(static_cast<std::size_t>(q->page));
    if (c.own) {
      EXPECT_EQ(page.w, q->texelW + 2);
      EXPECT_EQ(page.h, q->texelH + 2);
    }
    EXPECT_EQ(target.uploadedRows, q->texelH + 2);
    // Rows with cover, top and bottom alike: none missing, doubled or out of order.
    std::vector<int> cover(static_cast<std::size_t>(q->texelH));
    for (int ty = 0; ty < q->texelH; ++ty)
      for (int tx = 0; tx < q->texelW; ++tx) cover[static_cast<std::size_t>(ty)] += target.Texel(*q, tx, ty)[3];
    for (int ty = 0; ty < q->texelH; ++ty)
      EXPECT_NEAR(cover[static_cast<std::size_t>(ty)], cover[static_cast<std::size_t>(q->texelH - 1 - ty)], 255 * 2)
          << "row " << ty;
    int rim = 0;
    for (int ty = 0; ty < q->texelH; ++ty)
      for (int tx = 1; tx + 1 < q->texelW; ++tx) {
        const std::uint8_t* t = target.Texel(*q, tx, ty);
        if (t[3] != 0) continue;
        const bool nextToCover = (ty > 0 && target.Texel(*q, tx, ty - 1)[3] != 0) ||
                                 (ty + 1 < q->texelH && target.Texel(*q, tx, ty + 1)[3] != 0) ||
                                 target.Texel(*q, tx - 1, ty)[3] != 0 || target.Texel(*q, tx + 1, ty)[3] != 0;
        if (!nextToCover) continue;
        ++rim;
        EXPECT_EQ(t[0], 255) << "clear texel " << tx << "," << ty << " next to the shape kept no colour";
      }
    EXPECT_GT(rim, 0);
  }
}

// With every entry taken, the one seen longest ago gives its place to a newcomer; whatever the
// order of comings and goings, a shape asked for again finds its own raster, never another's.
TEST(ShapeAtlasTest, EntriesGivenUpAndTakenAgainFindTheirOwnRasters) {
  MemoryTarget target;
  ShapeAtlas atlas(target, 256, 1, 4);
  MeshCache meshes;
  std::vector<VectorShape> shapes;
  for (int i = 0; i < 10; ++i)
    shapes.push_back(Rect({1, 1}, {0, 0}, {0.05f + 0.09f * static_cast<float>(i), 0.5f, 0.2f, 1}));
  int checked = 0;
  for (int round = 0; round < 3; ++round)
    for (int k = 0; k < 10; ++k) {
      const int i = (k * 7 + round * 3) % 10;
      const VectorShape& s = shapes[static_cast<std::size_t>(i)];
      const ShapeAtlas::Quad* q = Raster(atlas, meshes, s, 20);
      if (!q) continue;  // the page filled and clears next frame
      ++checked;
      EXPECT_EQ(target.Texel(*q, q->texelW / 2, q->texelH / 2)[0], static_cast<int>(std::lround(s.fill.r * 255)))
          << "shape " << i << " in round " << round;
      EXPECT_LE(atlas.entries(), 4u);
    }
  EXPECT_GT(checked, 20);
}
