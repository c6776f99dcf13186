#include "render/SceneDrawer.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "animation/Rig.h"
#include "render/Camera.h"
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

}  // namespace

TEST(SceneDrawerTest, ATintFoldedIntoAShapeGivesTheTintedShapesTriangles) {
  struct Case {
    const char* what;
    Color fill;
    float shade;
    Color tint;
    bool folds;
  };
  const Case cases[] = {
      {"shaded, never clipped", {0.8f, 0.4f, 0.2f, 1}, 0.2f, {0.5f, 0.7f, 1, 0.8f}, true},
      {"flat and bright", {1, 1, 1, 1}, 0, {0.3f, 0.6f, 0.9f, 1}, true},
      {"the top clips a tinted channel", {0.9f, 0.4f, 0.2f, 1}, 0.3f, {0.5f, 1, 1, 1}, false},
      {"the clipped channel is not tinted", {0.9f, 0.4f, 0.2f, 1}, 0.3f, {1, 0.5f, 0.5f, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VectorShape s;
    s.kind = VectorShape::Kind::RoundedRect;
    s.size = {40, 20};
    s.radius = 6;
    s.fill = c.fill;
    s.shade = c.shade;
    s.outline = {0.2f, 0.3f, 0.4f, 1};
    s.outlineWidth = 2;
    VectorShape folded;
    ASSERT_EQ(SceneDrawer::TintInto(s, c.tint, folded), c.folds);
    if (!c.folds) continue;
    MeshBuffer plain, tinted;
    Tessellate(s, plain, 24);
    Tessellate(folded, tinted, 24);
    ASSERT_EQ(plain.vertices.size(), tinted.vertices.size());
    for (std::size_t i = 0; i < plain.vertices.size(); ++i) {
      const Color& p = plain.vertices[i].color;
      const Color& t = tinted.vertices[i].color;
      EXPECT_NEAR(t.r, p.r * c.tint.r, 1e-5f);
      EXPECT_NEAR(t.g, p.g * c.tint.g, 1e-5f);
      EXPECT_NEAR(t.b, p.b * c.tint.b, 1e-5f);
      EXPECT_EQ(t.a, p.a);  // the tint's alpha still fades the whole raster when it is drawn
    }
  }
}
