#include "ui/ControlLayout.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Three controls in the shapes the battle has: a stick at the lower left, a button at the lower
// right and a pause button at the top right that stays put when mirrored.
ControlLayout Fixture() {
  return ControlLayout({{"stick", "the stick", {130, 470}, {170, 170}, true},
                        {"attack_Button", "ATK", {890, 500}, {120, 120}, true},
                        {"pause_Button", "II", {960, 36}, {52, 52}, false}});
}

TEST(ControlLayout, MovesAreRefusedOffScreenOrOverlapping) {
  struct Case {
    const char* what;
    int control;
    Vec2 to;
    const char* why;  // "" when the move is allowed
  };
  const Case cases[] = {
      {"free place", 1, {500, 300}, ""},
      {"touching the screen edge", 1, {940, 540}, ""},
      {"one pixel past the right edge", 1, {941, 300}, "ATK would leave the screen"},
      {"past the top", 0, {500, 84}, "the stick would leave the screen"},
      {"past the left", 0, {84, 300}, "the stick would leave the screen"},
      {"past the bottom", 1, {500, 541}, "ATK would leave the screen"},
      {"edge to edge with the stick", 1, {130 + 85 + 60, 470}, ""},
      {"one pixel into the stick", 1, {130 + 85 + 59, 470}, "ATK would overlap the stick"},
      {"the stick onto ATK", 0, {800, 480}, "the stick would overlap ATK"},
      {"a corner into the pause button", 2, {850, 420}, "II would overlap ATK"},
  };
  for (const Case& c : cases) {
    ControlLayout l = Fixture();
    const Vec2 before = l.Centre(c.control);
    EXPECT_EQ(l.Move(c.control, c.to), c.why) << c.what;
    const Vec2 now = l.Centre(c.control);
    const Vec2 want = std::string(c.why).empty() ? c.to : before;  // a refused drop goes back
    EXPECT_EQ(now.x, want.x) << c.what;
    EXPECT_EQ(now.y, want.y) << c.what;
  }
}

TEST(ControlLayout, SizeScalesAboutTheNearestCornerAndIsRefusedWhenItWouldNotFit) {
  ControlLayout l = Fixture();
  EXPECT_EQ(l.SetSize(150), "");
  // The stick's distance to the lower left corner grows with it: (130, 600-470) x 1.5.
  EXPECT_EQ(l.Centre(0).x, 195);
  EXPECT_EQ(l.Centre(0).y, 600 - 195);
  EXPECT_EQ(l.RectOf(1).w, 180);
  EXPECT_EQ(l.SetSize(100), "");  // and back where it was
  EXPECT_EQ(l.Centre(1).x, 890);
  EXPECT_EQ(l.Centre(1).y, 500);

  // Two controls near the middle, each growing out of its own corner, grow into each other.
  ASSERT_EQ(l.Move(1, {580, 300}), "");
  ASSERT_EQ(l.Move(0, {420, 300}), "");
  EXPECT_EQ(l.SetSize(105), "At 105 % the stick would overlap ATK");
  EXPECT_EQ(l.size(), 100);
  EXPECT_EQ(l.Centre(1).x, 580);
  // A control keeps its shipped corner wherever it is now: ATK moved to the left half still
  // grows away from the lower right.
  ControlLayout moved = Fixture();
  ASSERT_EQ(moved.Move(1, {400, 500}), "");
  ASSERT_EQ(moved.SetSize(110), "");
  EXPECT_EQ(moved.Centre(1).x, 1000 - 660);

  // A control against an edge stays whole at every size step, whatever the rounding.
  ControlLayout edge = Fixture();
  ASSERT_EQ(edge.Move(2, {974, 26}), "");
  for (int size = 105; size <= 150; size += 5) EXPECT_EQ(edge.SetSize(size), "") << size;
  for (int size = 145; size >= 75; size -= 5) EXPECT_EQ(edge.SetSize(size), "") << size;

  for (int bad : {74, 151, -100}) EXPECT_NE(l.SetSize(bad), "") << bad;
  for (int bad : {29, 101}) EXPECT_NE(l.SetOpacity(bad), "") << bad;
  EXPECT_EQ(l.SetOpacity(30), "");
  EXPECT_EQ(l.opacity(), 30);
}

TEST(ControlLayout, MirrorFlipsTheThumbControlsAndResetKeepsTheHand) {
  ControlLayout l = Fixture();
  ASSERT_EQ(l.Move(1, {700, 400}), "");
  EXPECT_EQ(l.SetLeftHanded(true), "");
  EXPECT_EQ(l.Centre(0).x, 870);
  EXPECT_EQ(l.Centre(1).x, 300);
  EXPECT_EQ(l.Centre(2).x, 960);  // the pause button is not under a thumb
  EXPECT_EQ(l.SetLeftHanded(false), "");
  EXPECT_EQ(l.Centre(1).x, 700);

  // A mirror that would land the stick on the pause button is refused whole.
  ASSERT_EQ(l.Move(2, {130, 300}), "");
  ASSERT_EQ(l.Move(0, {870, 470}), "");
  ASSERT_EQ(l.Move(2, {130, 470}), "");
  EXPECT_EQ(l.SetLeftHanded(true), "Mirrored, the stick would overlap II");
  EXPECT_FALSE(l.leftHanded());

  ASSERT_EQ(l.Move(2, {500, 36}), "");
  ASSERT_EQ(l.SetSize(120), "");
  ASSERT_EQ(l.SetLeftHanded(true), "");
  l.Reset();
  EXPECT_TRUE(l.leftHanded());
  EXPECT_EQ(l.size(), 100);
  EXPECT_EQ(l.Centre(0).x, 870);
  EXPECT_EQ(l.Centre(1).x, 110);
  EXPECT_EQ(l.Centre(2).x, 960);
}

TEST(ControlLayout, FileRoundTripsAndRefusesWhatBreaksARule) {
  ControlLayout l = Fixture();
  ASSERT_EQ(l.Move(1, {600, 200}), "");
  ASSERT_EQ(l.SetSize(120), "");
  ASSERT_EQ(l.SetOpacity(60), "");
  ASSERT_EQ(l.SetLeftHanded(true), "");
  std::string why;
  auto back = Fixture().FromJson(l.ToJson(), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->ToJson(), l.ToJson());

  // A control missing from the file keeps its default place (mirrored for the left hand).
  auto partial = Fixture().FromJson(nlohmann::json::parse(R"({"left_handed": true, "positions": {}})"), &why);
  ASSERT_TRUE(partial) << why;
  EXPECT_EQ(partial->Centre(0).x, 870);

  const char* bad[] = {
      R"([1, 2])",
      R"({"size": 151})",
      R"({"size": 100.5})",
      R"({"opacity": 10})",
      R"({"left_handed": 1})",
      R"({"colour": 3})",
      R"({"positions": {"kick_Button": [1, 2]}})",
      R"({"positions": {"stick": [1]}})",
      R"({"positions": {"stick": [1e300, 2]}})",
      R"({"positions": {"stick": [890, 500]}})",  // onto ATK
      R"({"positions": {"attack_Button": [990, 500]}})",
  };
  for (const char* text : bad) {
    why.clear();
    EXPECT_FALSE(Fixture().FromJson(nlohmann::json::parse(text), &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

}  // namespace
