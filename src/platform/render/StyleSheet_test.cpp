/*
 * Checks the game's own style sheet for the names and looks that screens rely on, then checks the
 * errors for broken sheets. The first two tests share the sheet cached by Get, while the last
 * calls Load on a temporary file, so each case is parsed afresh.
 */
#include "render/StyleSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(StyleSheetTest, GameStyleHasTheLooksEveryScreenUses) {
  const StyleSheet& s = StyleSheet::Get();
  for (const char* shape :
       {"panel", "button", "button_green", "button_red", "bar", "circle", "stick_base", "stick_knob"})
    EXPECT_NE(s.FindShape(shape), nullptr) << shape;
  for (const char* font : {"title", "heading", "button", "body", "small"}) EXPECT_GT(s.FontSize(font), 0) << font;
  // Palette references resolve to the palette's colour.
  EXPECT_EQ(s.FindShape("button")->fill, s.PaletteColor("gold"));
  EXPECT_EQ(s.FindShape("button")->outline, s.PaletteColor("ink"));
  EXPECT_THROW(s.PaletteColor("no such colour"), std::out_of_range);
  EXPECT_LT(s.LayerIndex("Background"), s.LayerIndex("Characters"));
}

TEST(StyleSheetTest, DisabledLookGreysAndPressedLookDarkens) {
  const StyleSheet& s = StyleSheet::Get();
  const Color gold = s.PaletteColor("gold");
  const Color off = s.disabled.Apply(gold);
  // Greying shrinks the gap between the red and blue channels; the disabled look must leave less
  // than a third of it.
  EXPECT_LT(std::fabs(off.r - off.b), std::fabs(gold.r - gold.b) / 3);  // nearly grey
  const Color down = s.pressed.Apply(gold);
  EXPECT_LT(down.r + down.g + down.b, gold.r + gold.g + gold.b);
  EXPECT_GT(s.pressed.offset.y, 0);  // sinks towards the bottom of the screen
}

TEST(StyleSheetTest, BrokenStyleFilesSayWhatAndWhere) {
  // FILL stands outside quotes because each case brings its own. The rest of the sheet is
  // complete, so the button's fill is the only thing that can fail.
  const std::string base = R"({"palette": {"ink": "#000000"}, "fonts": {"body": 20},
    "shapes": {"panel": {"fill": "@ink"}, "button": {"fill": FILL}},
    "states": {"pressed": {}, "disabled": {}}, "text": {"outline": "@ink"}, "sortingLayers": ["Default"]})";
  struct Case {
    const char* fill;
    const char* expect;
  } cases[] = {{R"("@inkk")", "/shapes/button/fill: no palette colour named \"inkk\""},
               {R"("#zz0000")", "/shapes/button/fill: bad hex digit"}};
  const auto path = std::filesystem::temp_directory_path() / "strikeline_style_test.json";
  for (auto& c : cases) {
    std::string text = base;
    text.replace(text.find("FILL"), 4, c.fill);
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path) << text;
    try {
      StyleSheet::Load(path.string());
      ADD_FAILURE() << c.fill << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
