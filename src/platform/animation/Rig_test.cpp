/*
 * Tests rigs from content to scene: building one from a component entry, swapping skins on a live
 * rig, and rejecting broken files. The first two use the shared library from RigLibrary::Get, so
 * they depend on the real "fighter" rig and its "hero" and "brute" skins. The last writes its own
 * small files and loads each into a new library.
 */
#include "animation/Rig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "core/Resources.h"
#include "engine/EngineComponents.h"
#include "render/ShapeRenderer.h"

namespace {

TEST(RigTest, ContentBuildsNamedBonesCarryingEveryPartOfTheSkin) {
  EngineFixture fx;
  RegisterEngineComponents();
  // The order of 3 given here is what sortingOrder is checked against below.
  fx.engine().resources().Add(
      "Fighter",
      nlohmann::json::parse(
          R"({"name": "Fighter", "components": [{"type": "Rig", "rig": "fighter", "skin": "hero", "order": 3}]})"));
  GameObject* f = fx.engine().resources().Instantiate(fx.scene(), "Fighter", {2, 0, 0});
  Rig* rig = f->GetComponent<Rig>();
  ASSERT_NE(rig, nullptr);
  // The animator poses bones by name through ordinary child transforms.
  GameObject* forearm = f->FindChild("hips/torso/upper_arm_front/lower_arm_front");
  ASSERT_NE(forearm, nullptr);
  EXPECT_EQ(rig->Bone("lower_arm_front"), forearm);
  const RigDefinition& def = rig->definition();
  // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(rig->parts().size(), def.parts.size());
  for (std::size_t i = 0; i < def.parts.size(); ++i) {
    // Follows the part's bone index to a name and back through Bone(), so it checks the definition
    // and the built objects against each other.
    EXPECT_EQ(rig->parts()[i]->gameObject, rig->Bone(def.bones[def.parts[i].bone].name)) << def.parts[i].name;
    EXPECT_EQ(rig->parts()[i]->sortingOrder, 3);
    EXPECT_EQ(rig->parts()[i]->group, f);
  }
  // Index 16 must be the rig's part on lower_arm_front; reordering the parts in the content breaks
  // this line.
  EXPECT_EQ(forearm->GetComponent<ShapeRenderer>()->shape, RigLibrary::Get().FindSkin("hero")->parts[16]);
}

TEST(RigTest, SkinSwapChangesShapesAndColoursAndARejectedSkinChangesNothing) {
  EngineFixture fx;
  GameObject* root = fx.scene().CreateObject("F");
  RigLibrary& lib = RigLibrary::Get();
  Rig* rig = Rig::Build(*root, *lib.FindRig("fighter"), *lib.FindSkin("hero"), "Characters", 0);
  // Copies, not references, so they still hold the old shapes after the swap.
  const VectorShape heroTorso = rig->Part("torso")->shape;
  const VectorShape heroFoot = rig->Part("foot_front")->shape;
  rig->ApplySkin("brute");
  EXPECT_EQ(rig->skin(), "brute");
  EXPECT_EQ(rig->Part("torso")->shape.kind, VectorShape::Kind::Ellipse);  // a new shape, not only a colour
  EXPECT_NE(rig->Part("torso")->shape.fill, heroTorso.fill);
  EXPECT_EQ(rig->Part("foot_front")->shape, heroFoot);  // parts a derived skin leaves alone come from its base
  EXPECT_THROW(rig->ApplySkin("no such skin"), std::invalid_argument);
  EXPECT_EQ(rig->skin(), "brute");
}

TEST(RigTest, BrokenRigFilesStopWithFileAndPlace) {
  // BONE, PART and SKIN are swapped for each case's text. Bone "a" takes index 0, so the case's
  // bone is reported at /bones/1.
  const std::string rig =
      R"({"rigs": [{"name": "r", "bones": [{"name": "a"}, BONE], "parts": [PART]}], "skins": [SKIN]})";
  struct Case {
    const char* bone;
    const char* part;
    const char* skin;
    const char* expect;
  } cases[] = {
      {R"({"name": "b", "parent": "c"})", R"({"name": "p", "bone": "a"})", R"({"name": "s", "rig": "r", "parts": {}})",
       "/rigs/0/bones/1/parent: parent bone \"c\" must be listed before"},
      {R"({"name": "b"})", R"({"name": "p", "bone": "zz"})", R"({"name": "s", "rig": "r", "parts": {}})",
       "/rigs/0/parts/0/bone: no bone named \"zz\""},
      {R"({"name": "b"})", R"({"name": "p", "bone": "a"})", R"({"name": "s", "rig": "r", "parts": {}})",
       "gives no shape for part \"p\""},
      {R"({"name": "b"})", R"({"name": "p", "bone": "a"})",
       R"({"name": "s", "rig": "r", "parts": {"q": {"shape": "ellipse", "size": [1, 1]}}})", "has no part \"q\""},
  };
  const auto path = std::filesystem::temp_directory_path() / "strikeline_rig_test.json";
  for (auto& c : cases) {
    std::string text = rig;
    text.replace(text.find("BONE"), 4, c.bone);
    text.replace(text.find("PART"), 4, c.part);
    text.replace(text.find("SKIN"), 4, c.skin);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadFile reads it.
    std::ofstream(path) << text;
    // A new library each time, as rig "r" may remain from the case before and would count as a
    // duplicate. It isn't lazy, so skin errors come out of LoadFile itself.
    RigLibrary lib;
    try {
      lib.LoadFile(path.string());
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
      EXPECT_EQ(e.file(), path.string());
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
