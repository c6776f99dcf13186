#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "EngineFixture.h"
#include "animation/AnimationLibrary.h"
#include "animation/Rig.h"
#include "core/Resources.h"
#include "render/SpriteLibrary.h"
#include "scenes/GameSetup.h"
#include "scenes/PlayScene.h"

namespace {

// Every shipped content file loads, every reference resolves, and every template can really be
// built and woken in a scene (bindings and child paths are only checked when objects wake). The
// parts of the battle's layout refer to each other: they are built together, as the scene.
TEST(ContentTest, EveryTemplateOfTheGameLoadsAndWakes) {
  EngineFixture fx;
  ASSERT_NO_THROW(RegisterGame(fx.engine()));
  const auto names = fx.engine().resources().Names();
  ASSERT_FALSE(names.empty());
  const auto parts = PlayLayoutParts();
  for (const char* part : parts) EXPECT_TRUE(fx.engine().resources().Has(part)) << part;
  for (const auto& name : names) {
    if (std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return p == name; })) continue;
    SCOPED_TRACE(name);
    GameObject* o = nullptr;
    EXPECT_NO_THROW(o = Instantiate(name, {0, 0, 0}));
    if (o) Destroy(o);
    fx.engine().Tick();
  }
}

// The game's skins are made when first shown: each must be right all the same.
TEST(ContentTest, EverySkinOfTheGameIsMade) {
  const RigLibrary& rigs = RigLibrary::Get();
  const auto names = rigs.SkinNames();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    const SkinDefinition* skin = nullptr;
    EXPECT_NO_THROW(skin = rigs.FindSkin(name)) << name;
    ASSERT_NE(skin, nullptr) << name;
    const RigDefinition* rig = rigs.FindRig(skin->rig);
    ASSERT_NE(rig, nullptr) << name;
    EXPECT_EQ(skin->parts.size(), rig->parts.size()) << name;
  }
}

// The game's clips and controllers are parsed when first played: each must be right all the same.
TEST(ContentTest, EveryClipAndControllerOfTheGameIsRight) {
  EngineFixture fx;
  ASSERT_NO_THROW(RegisterGame(fx.engine()));
  const AnimationLibrary& library = AnimationLibrary::Shared();
  const auto clips = library.ClipNames();
  const auto controllers = library.ControllerNames();
  ASSERT_FALSE(clips.empty());
  ASSERT_FALSE(controllers.empty());
  for (const auto& name : clips) EXPECT_NO_THROW(EXPECT_NE(library.FindClip(name), nullptr)) << name;
  for (const auto& name : controllers) EXPECT_NO_THROW(EXPECT_NE(library.FindController(name), nullptr)) << name;
}

// The battle lays a chapter's backdrop side by side as the camera moves: a ridge must leave the
// picture's right edge at the height it enters the left one, or every join shows a cliff.
TEST(ContentTest, ChapterBackdropsJoinWithoutASeam) {
  for (int chapter = 1; chapter <= 8; ++chapter) {
    const std::string name = "bg_Chapter_" + std::to_string(chapter);
    const std::vector<VectorShape>* shapes = SpriteLibrary::Get().Find(name);
    ASSERT_NE(shapes, nullptr) << name;
    for (std::size_t i = 0; i < shapes->size(); ++i) {
      const VectorShape& s = (*shapes)[i];
      if (s.kind != VectorShape::Kind::Polygon) continue;
      float left = -1e9f, right = -1e9f;
      for (const Vec2& p : s.points) {
        if (p.x + s.offset.x <= -0.5f) left = std::max(left, p.y + s.offset.y);
        if (p.x + s.offset.x >= 0.5f) right = std::max(right, p.y + s.offset.y);
      }
      if (left < -1e8f || right < -1e8f) continue;  // does not reach both edges
      EXPECT_FLOAT_EQ(left, right) << name << " shape " << i;
    }
  }
}

TEST(ContentTest, EveryRegisteredSceneBuilds) {
  EngineFixture fx;
  RegisterGame(fx.engine());
  for (int i = 0; i < fx.engine().scenes().Count(); ++i) {
    const std::string name = fx.engine().scenes().NameAt(i);
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(fx.engine().StartScene(name));
    EXPECT_NO_THROW(fx.engine().RunTicks(3));
  }
}

}  // namespace
