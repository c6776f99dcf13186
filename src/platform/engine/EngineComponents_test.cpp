/*
 * Feeds broken templates to Resources and checks that each error names the file, the path to the
 * fault and, for bad field values, the reason; a correct template must pass both checks.
 */
#include "engine/EngineComponents.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/Resources.h"

namespace {

// A name that draws nothing is a content error at start-up, not a magenta square mid-fight.
TEST(EngineComponentsTest, PicturesShapesLayersAndActionsMustExist) {
  EngineFixture fx;
  RegisterEngineComponents();
  struct Case {
    const char* component;
    const char* expect;
  };
  const Case cases[] = {
      {R"({"type": "Image", "shape": "blob"})", "/components/0/shape: the style sheet has no shape \"blob\""},
      {R"({"type": "SpriteRenderer", "sprite": "unicorn"})", "/components/0/sprite: no sprite named \"unicorn\""},
      {R"({"type": "SpriteRenderer", "sprite": "coin", "layer": "Sky"})",
       "/components/0/layer: no sorting layer \"Sky\""},
      {R"({"type": "Button", "action": "Jump"})", "/components/0/action: unknown game action \"Jump\""},
      {R"({"type": "Text", "fontSize": -3})", "/components/0/fontSize: font size must be between 0 and 400"},
  };
  for (const Case& c : cases) {
    // A new store for each case, so a broken template from an earlier case cannot cause the error
    // expected here.
    Resources res;
    // The component becomes the first and only one of template X, which is why the expected paths
    // start with /components/0. The file name and template path given here come back as the front
    // of the message.
    res.Add("X", nlohmann::json::parse(std::string(R"({"name": "X", "components": [)") + c.component + "]}"), "ui.json",
            "/templates/0");
    try {
      res.ValidateAll(fx.engine().scenes().services());
      // Runs only if ValidateAll did not throw, so a fault that goes unnoticed fails the test.
      ADD_FAILURE() << "accepted " << c.component;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("ui.json: /templates/0") + c.expect), std::string::npos)
          << e.what();
    }
  }
  // The start-up check: names that do not resolve, without building anything.
  for (const char* body : {R"({"name": "X", "children": [{"name": "c", "components": [{"type": "Wand"}]}]})",
                           R"({"name": "X", "children": [{"template": "Nowhere"}]})"}) {
    Resources res;
    res.Add("X", nlohmann::json::parse(body), "ui.json", "/templates/0");
    try {
      res.CheckReferences();
      ADD_FAILURE() << "accepted " << body;
    } catch (const ContentError& e) {
      // Only the path as far as the first child is compared, because the two bodies go wrong in
      // different places below it: one in a component type, the other in a template name.
      EXPECT_NE(std::string(e.what()).find("ui.json: /templates/0/children/0/"), std::string::npos) << e.what();
    }
  }
  Resources good;
  good.Add("Y", nlohmann::json::parse(R"({"name": "Y", "components": [{"type": "Image", "shape": "panel"},
      {"type": "SpriteRenderer", "sprite": "coin", "layer": "Effects"}]})"));
  EXPECT_NO_THROW(good.ValidateAll(fx.engine().scenes().services()));
  EXPECT_NO_THROW(good.CheckReferences());
}

}  // namespace
