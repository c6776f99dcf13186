#include "render/SceneDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "AtlasPages.h"
#include "EngineFixture.h"
#include "animation/Rig.h"
#include "render/Camera.h"
#include "render/ShapeAtlas.h"
#include "render/ShapeRenderer.h"
#include "render/SpriteRenderer.h"
#include "ui/UiWidgets.h"

namespace {

// Marks each renderer with a unique red level so the draw order can be read back from the
// vertex colours.
ShapeRenderer* Marked(Scene& s, const char* name, const char* layer, int order, int drawOrder, int mark,
                      GameObject* group = nullptr) {
  GameObject* o = s.CreateObject(name);
  auto* r = o->AddComponent<ShapeRenderer>();
  r->shape.kind = VectorShape::Kind::RoundedRect;
  r->shape.fill = {static_cast<float>(mark) / 255.0f, 0, 0, 1};
  r->sortingLayer = layer;
  r->sortingOrder = order;
  r->drawOrder = drawOrder;
  r->group = group;
  return r;
}

std::vector<int> MarksInDrawOrder(const DrawList& d) {
  std::vector<int> marks;
  for (int i : d.indices) {
    const int m = d.vertices[static_cast<std::size_t>(i)].r;
    if (marks.empty() || marks.back() != m) marks.push_back(m);
  }
  return marks;
}

// Keeps atlas pages in memory, so the quads a frame draws can be painted back into a picture.
class PagesInMemory : public AtlasPages {
 public:
  bool DrawTriangles(int, int, int, std::span<const DrawVertex>, std::span<const int>) override { return false; }
  // The canvas as the list's upright, texel-for-pixel quads paint it over nothing: premultiplied
  // RGBA, a float a channel. False when the list draws anything else.
  bool Paint(const DrawList& d, std::vector<float>& canvas) const {
    canvas.assign(1000 * 600 * 4, 0.0f);
    for (const DrawCommand& c : d.commands) {
      if (c.kind != DrawCommand::Kind::Atlas) return false;
      const Page& p = pages[static_cast<std::size_t>(c.page)];
      for (int i = c.first; i < c.first + c.count; i += 6) {
        const DrawVertex* q = &d.vertices[static_cast<std::size_t>(d.indices[static_cast<std::size_t>(i)])];
        const int x0 = static_cast<int>(std::lround(q[0].x)), y0 = static_cast<int>(std::lround(q[0].y));
        const int tx = static_cast<int>(std::lround(q[0].u * static_cast<float>(p.w))),
                  ty = static_cast<int>(std::lround(q[0].v * static_cast<float>(p.h)));
        const int w = static_cast<int>(std::lround(q[1].x - q[0].x)),
                  h = static_cast<int>(std::lround(q[3].y - q[0].y));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const std::uint8_t* t = &p.rgba[(static_cast<std::size_t>(ty + y) * p.w + tx + x) * 4];
            float* o = &canvas[(static_cast<std::size_t>(y0 + y) * 1000 + x0 + x) * 4];
            const float a = t[3] / 255.0f * q[0].a / 255.0f;
            const std::uint8_t tint[3] = {q[0].r, q[0].g, q[0].b};
            for (int ch = 0; ch < 3; ++ch) o[ch] = t[ch] / 255.0f * tint[ch] / 255.0f * a + o[ch] * (1 - a);
            o[3] = a + o[3] * (1 - a);
          }
      }
    }
    return true;
  }
};

TEST(SceneDrawerTest, WorldSortsByLayerThenOrderThenGroupThenDrawOrder) {
  EngineFixture fx;
  Scene& s = fx.scene();
  GameObject* rigA = s.CreateObject("A");
  GameObject* rigB = s.CreateObject("B");
  Marked(s, "front", "Foreground", -5, 0, 60);
  Marked(s, "b-arm", "Characters", 0, 9, 50, rigB);
  Marked(s, "a-arm", "Characters", 0, 9, 30, rigA);
  Marked(s, "b-leg", "Characters", 0, 1, 40, rigB);
  Marked(s, "a-leg", "Characters", 0, 1, 20, rigA);
  Marked(s, "late", "Background", 2, 0, 11);
  Marked(s, "early", "Background", 1, 0, 10);
  s.FinishCreation();
  SceneDrawer drawer(StyleSheet::Get());
  DrawList d;
  drawer.Build(s, d);
  // Rig A's parts all come before rig B's: two fighters never interleave their limbs.
  EXPECT_EQ(MarksInDrawOrder(d), (std::vector<int>{10, 11, 20, 30, 40, 50, 60}));
}

// A pool waiting switched off (a battle's enemies until they spawn) has its meshes made a few a
// frame beforehand, so the frame that first shows it builds none.
TEST(SceneDrawerTest, SwitchedOffShapesAreMadeAheadAFewAFrame) {
  EngineFixture fx;
  Scene& s = fx.scene();
  // More than a frame looks at, so the walk must go on where the last frame left it.
  constexpr int kParts = 250;
  GameObject* pool = s.CreateObject("pool");
  for (int i = 0; i < kParts; ++i) {
    ShapeRenderer* r = Marked(s, "part", "Characters", 0, i, i + 1);
    r->shape.size = {1, 1 + static_cast<float>(i) / kParts};  // each its own mesh
    r->gameObject->SetParent(pool);
  }
  pool->SetActive(false);
  s.FinishCreation();
  SceneDrawer drawer(StyleSheet::Get());
  DrawList d;
  drawer.Build(s, d);
  EXPECT_GT(drawer.meshes().builds(), 0);
  EXPECT_LT(drawer.meshes().builds(), 20);  // not all in one frame
  for (int i = 0; i < kParts; ++i) drawer.Build(s, d);
  const std::int64_t ahead = drawer.meshes().builds();
  pool->SetActive(true);
  drawer.Build(s, d);
  EXPECT_EQ(drawer.meshes().builds(), ahead);
  EXPECT_EQ(MarksInDrawOrder(d).size(), static_cast<std::size_t>(kParts));  // and they are all drawn
}

// A frame walks the renderers found when the scene last changed: two scenes made the same way are
// not taken for one another (a loading screen and what it loads, or a new scene where the old one
// lay), and a renderer made, added to an object or destroyed between two frames shows or goes in
// the next.
TEST(SceneDrawerTest, FramesFollowRenderersMadeAndDestroyedAndNeverTakeOneSceneForAnother) {
  Scene first("first", 0), second("second", 1);
  GameObject* bare = nullptr;
  for (auto [scene, mark] : {std::pair{&first, 5}, std::pair{&second, 10}}) {
    Marked(*scene, "a", "Default", 1, 0, mark);
    bare = scene->CreateObject("bare");
    scene->FinishCreation();
  }
  SceneDrawer drawer(StyleSheet::Get());
  DrawList d;
  for (auto [scene, mark] : {std::pair{&first, 5}, std::pair{&second, 10}, std::pair{&first, 5}}) {
    drawer.Build(*scene, d);
    EXPECT_EQ(MarksInDrawOrder(d), (std::vector<int>{mark}));
  }
  Scene& s = second;
  ShapeRenderer* b = Marked(s, "b", "Default", 2, 0, 20);
  s.FinishCreation();
  drawer.Build(s, d);
  EXPECT_EQ(MarksInDrawOrder(d), (std::vector<int>{10, 20}));
  auto* late = bare->AddComponent<ShapeRenderer>();
  late->shape = b->shape;
  late->shape.fill.r = 30 / 255.0f;
  late->sortingOrder = 3;
  drawer.Build(s, d);
  EXPECT_EQ(MarksInDrawOrder(d), (std::vector<int>{10, 20, 30}));
  s.Destroy(b->gameObject);
  drawer.Build(s, d);
  EXPECT_EQ(MarksInDrawOrder(d), (std::vector<int>{10, 30}));
  s.FlushDestroyed();
  drawer.Build(s, d);
  EXPECT_EQ(MarksInDrawOrder(d), (std::vector<int>{10, 30}));
}

TEST(SceneDrawerTest, ShapesWhollyOffTheCanvasSendNoTriangles) {
  // The default camera sees x in [-10, 10] and y in [-6, 6]; every shape is a unit square.
  EngineFixture fx;
  Scene& s = fx.scene();
  struct Place {
    Vec3 at;
    int mark;
  } places[] = {{{0, 0, 0}, 10},          {{30, 0, 0}, 20},     {{10.4f, 0, 0}, 30}, {{0, -6.6f, 0}, 40},
                {{-10.45f, 6.4f, 0}, 50}, {{-10.6f, 0, 0}, 60}, {{0, 6.55f, 0}, 70}};
  for (const Place& p : places) Marked(s, "shape", "Default", p.mark, 0, p.mark)->gameObject->SetPosition(p.at);
  s.FinishCreation();
  SceneDrawer drawer(StyleSheet::Get());
  DrawList d;
  drawer.Build(s, d);
  EXPECT_EQ(MarksInDrawOrder(d), (std::vector<int>{10, 30, 50}));
}

TEST(SceneDrawerTest, CameraMapsTheWorldOntoTheWholeCanvasYUp) {
  EngineFixture fx;
  Scene& s = fx.scene();
  GameObject* cam = s.CreateObject("Main Camera");
  cam->AddComponent<Camera>()->orthographicSize = 5;
  cam->SetPosition({10, 2, 0});
  s.FinishCreation();
  const Affine2D m = SceneDrawer::CameraMatrix(cam->GetComponent<Camera>());
  struct Case {
    Vec2 world, canvas;
  } cases[] = {{{10, 2}, {500, 300}}, {{10, 7}, {500, 0}}, {{10 + 25.0f / 3, -3}, {1000, 600}}};
  for (auto& c : cases) {
    const Vec2 p = m.Apply(c.world);
    EXPECT_NEAR(p.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(p.y, c.canvas.y, 1e-3f);
  }
}

TEST(SceneDrawerTest, UiDrawsAfterTheWorldInTreeOrderAndButtonStatesChangeTheLook) {
  EngineFixture fx;
  Scene& s = fx.scene();
  Marked(s, "world", "Default", 100, 0, 7);
  GameObject* panel = s.CreateObject("panel");
  panel->SetPosition({500, 300, 0});
  panel->AddComponent<Image>()->size = {400, 300};
  GameObject* bo = s.CreateObject("button", panel);
  auto* b = bo->AddComponent<Button>();
  b->size = {200, 80};
  GameObject* label = s.CreateObject("label", bo);
  label->AddComponent<Text>()->SetText("PLAY");
  s.FinishCreation();

  SceneDrawer drawer(StyleSheet::Get());
  DrawList normal, pressed, disabled;
  drawer.Build(s, normal);
  ASSERT_GE(normal.commands.size(), 2u);
  EXPECT_EQ(normal.commands.back().kind, DrawCommand::Kind::Text);  // the label is on top of its button
  ASSERT_EQ(normal.texts.size(), 1u);
  EXPECT_EQ(*normal.texts[0].text, "PLAY");
  EXPECT_EQ(normal.vertices[static_cast<std::size_t>(normal.indices[0])].r, 7);  // world first

  b->Press();
  drawer.Build(s, pressed);
  EXPECT_GT(pressed.texts[0].y, normal.texts[0].y);  // the label sinks with its button
  b->Release(false);
  b->interactable = false;
  drawer.Build(s, disabled);
  ASSERT_EQ(disabled.vertices.size(), normal.vertices.size());
  int greyer = 0;
  for (std::size_t i = 0; i < normal.vertices.size(); ++i) {
    auto spread = [](const DrawVertex& v) { return std::max({v.r, v.g, v.b}) - std::min({v.r, v.g, v.b}); };
    if (spread(disabled.vertices[i]) < spread(normal.vertices[i])) ++greyer;
  }
  EXPECT_GT(greyer, 10);
}

TEST(SceneDrawerTest, SteadyFramesReuseMeshesAndBuffers) {
  EngineFixture fx;
  Scene& s = fx.scene();
  GameObject* f = s.CreateObject("F");
  RigLibrary& lib = RigLibrary::Get();
  Rig* rig = Rig::Build(*f, *lib.FindRig("fighter"), *lib.FindSkin("hero"), "Characters", 0);
  s.FinishCreation();
  SceneDrawer drawer(StyleSheet::Get());
  DrawList d;
  drawer.Build(s, d);
  const auto builds = drawer.meshes().builds();
  const auto* vertexData = d.vertices.data();
  rig->Bone("head")->transform.localRotation = 20;  // posing moves vertices, not meshes
  drawer.Build(s, d);
  EXPECT_EQ(drawer.meshes().builds(), builds);
  EXPECT_EQ(d.vertices.data(), vertexData);
  rig->ApplySkin("brute");
  drawer.Build(s, d);
  EXPECT_GT(drawer.meshes().builds(), builds);
}

TEST(SceneDrawerTest, ABarsFillIsItsFullRasterCutShortLookingAsTheShorterShape) {
  // A part-filled bar is drawn from its full shape's raster, its left part and its right end put
  // where the shorter shape ends: the picture must be the shorter shape's own raster, with its
  // outline, gloss and shadow. Too short to hold both ends, it is drawn as triangles.
  struct Case {
    const char* shape;
    Vec2 size;
    float fill;
    bool sliced;
  };
  const Case cases[] = {{"bar", {300, 24}, 0.62f, true},
                        {"bar", {300, 24}, 0.3f, true},
                        {"level_open", {400, 60}, 0.55f, true},
                        {"bar", {300, 24}, 0.05f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(c.fill));
    EngineFixture fx;
    Scene& s = fx.scene();
    GameObject* part = s.CreateObject("part");
    part->SetPosition({500, 300, 0});
    auto* bar = part->AddComponent<Image>();
    bar->shape = c.shape;
    bar->size = c.size;
    bar->fillAmount = c.fill;
    // The shorter shape as a whole image, its left edge where the bar's is.
    GameObject* whole = s.CreateObject("whole");
    whole->SetPosition({500 - c.size.x / 2 + c.size.x * c.fill / 2, 300, 0});
    auto* short_ = whole->AddComponent<Image>();
    short_->shape = c.shape;
    short_->size = {c.size.x * c.fill, c.size.y};
    s.FinishCreation();
    PagesInMemory pages;
    ShapeAtlas atlas(pages);
    SceneDrawer drawer(StyleSheet::Get());
    drawer.SetAtlas(&atlas);
    DrawList d;
    std::vector<float> sliced, plain;
    whole->SetActive(false);
    for (int i = 0; i < 4; ++i) drawer.Build(s, d);
    ASSERT_EQ(pages.Paint(d, sliced), c.sliced);
    if (!c.sliced) continue;
    whole->SetActive(true);
    part->SetActive(false);
    for (int i = 0; i < 4; ++i) drawer.Build(s, d);
    ASSERT_TRUE(pages.Paint(d, plain));
    float worst = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) worst = std::max(worst, std::fabs(plain[i] - sliced[i]));
    EXPECT_LT(worst, 6.0f / 255);  // the ends land on whole pixels, a fraction of one from exact
  }
}

TEST(SceneDrawerTest, ShapesThatKeepATintAndFadeGetRastersInThemLookingTheSame) {
  // For the software renderer: a tinted, faded button draws, once it has held its tint a few
  // frames, as an untinted quad of a raster in its colours, and the picture does not change.
  EngineFixture fx;
  Scene& s = fx.scene();
  GameObject* o = s.CreateObject("button");
  o->SetPosition({300, 200, 0});
  auto* image = o->AddComponent<Image>();
  image->shape = "button";
  image->size = {160, 60};
  image->color = {0.7f, 0.2f, 0.3f, 0.8f};
  s.FinishCreation();
  std::vector<float> tinted, baked;
  for (bool bake : {false, true}) {
    SCOPED_TRACE(bake);
    PagesInMemory pages;
    ShapeAtlas atlas(pages);
    SceneDrawer drawer(StyleSheet::Get());
    drawer.SetAtlas(&atlas);
    drawer.SetBakeTints(bake);
    DrawList d;
    for (int i = 0; i < 8; ++i) drawer.Build(s, d);
    ASSERT_TRUE(pages.Paint(d, bake ? baked : tinted));
    ASSERT_FALSE(d.commands.empty());
    bool plainQuads = true;
    for (const DrawVertex& v : d.vertices)
      plainQuads = plainQuads && v.r == 255 && v.g == 255 && v.b == 255 && v.a == 255;
    EXPECT_EQ(plainQuads, bake);
  }
  float worst = 0;
  for (std::size_t i = 0; i < tinted.size(); ++i) worst = std::max(worst, std::fabs(tinted[i] - baked[i]));
  EXPECT_LT(worst, 3.0f / 255);
}

}  // namespace
