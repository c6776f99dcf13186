#include "core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "ScratchDrive.h"

namespace {

// The tree an object heads, as names, tags and positions: what a template build produced.
std::string Tree(const GameObject& o) {
  std::string out = o.name + "/" + o.tag + "@" + std::to_string(o.transform.localPosition.x) + "," +
                    std::to_string(o.transform.localPosition.y) + "(";
  for (const GameObject* c : o.children()) out += Tree(*c) + " ";
  return out + ")";
}

// A layout kept as text is parsed for each build and let go of after it, the templates it
// includes from its own folder with it; one from a folder kept as bodies keeps its body. Every
// build of the layout gives the same objects, also one asked for while another is under way.
TEST(ResourcesTest, ALayoutKeptAsTextBuildsTheSameEachTimeAndHoldsNoParsedBodyBetweenBuilds) {
  TempDir dir;
  const std::filesystem::path layouts = dir.File("layouts"), templates = dir.File("templates");
  std::filesystem::create_directories(layouts);
  std::filesystem::create_directories(templates);
  std::ofstream(layouts / "screen.json") << R"({"templates": [
      {"name": "Screen", "children": [
        {"name": "Title", "tag": "Label", "position": [0, 4]},
        {"template": "Panel", "name": "Left", "position": [-3, 0]},
        {"template": "Panel", "name": "Right", "position": [3, 0]},
        {"template": "Coin"}]},
      {"name": "Panel", "children": [{"name": "Knob", "position": [0.5, 0.25]}]}]})";
  std::ofstream(templates / "coin.json") << R"({"templates": [{"name": "Coin", "tag": "Pickup"}]})";
  Resources res;
  res.LoadFolder(templates.string());
  res.LoadFolder(layouts.string(), Resources::Keep::Text);

  EngineFixture fx;
  const std::string first = Tree(*res.Instantiate(fx.scene(), "Screen", {0, 0, 0}));
  EXPECT_NE(first.find("Left/Untagged@-3.000000,0.000000(Knob/Untagged@0.500000,0.250000()"), std::string::npos)
      << first;
  EXPECT_NE(first.find("Coin/Pickup"), std::string::npos) << first;
  for (const char* layout : {"Screen", "Panel"}) EXPECT_TRUE(res.Find(layout)->body.is_null()) << layout;
  EXPECT_FALSE(res.Find("Coin")->body.is_null());
  EXPECT_EQ(Tree(*res.Instantiate(fx.scene(), "Screen", {0, 0, 0})), first);
  EXPECT_TRUE(res.Find("Screen")->body.is_null());

  // A component that builds a template while its own is being built: the outer body must
  // outlive the inner build.
  ComponentFactory::Register("BuildsAPanel", [](GameObject& o, const ContentNode&) {
    Engine::Get().resources().Instantiate(o.scene(), "Panel", {0, 0, 0}, &o);
  });
  std::ofstream(layouts / "nested.json") << R"({"templates": [
      {"name": "Outer", "children": [
        {"name": "Host", "components": [{"type": "BuildsAPanel"}]},
        {"template": "Panel", "name": "After"}]}]})";
  Resources& game = fx.engine().resources();
  game.LoadFolder(layouts.string(), Resources::Keep::Text);
  game.LoadFolder(templates.string());
  const std::string nested = Tree(*game.Instantiate(fx.scene(), "Outer", {0, 0, 0}));
  EXPECT_NE(nested.find("Host/Untagged@0.000000,0.000000(Panel/"), std::string::npos) << nested;
  EXPECT_NE(nested.find("After/Untagged@0.000000,0.000000(Knob/"), std::string::npos) << nested;
  EXPECT_TRUE(game.Find("Outer")->body.is_null());
}

}  // namespace
