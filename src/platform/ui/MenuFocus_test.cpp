#include "ui/MenuFocus.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "ui/InputMap.h"
#include "ui/UiWidgets.h"

namespace {

// The hub's shape: a big play button, a 2 x 2 block of tiles under it, two small page buttons
// far to the bottom left (a few pixels lower than the bottom tiles) and a gear and two switches at
// the top right.
struct HubFixture : EngineFixture {
  HubFixture() {
    scene().CreateObject("focus")->AddComponent<MenuFocus>();
    Add("play", {790, 250}, {330, 136});
    Add("upgrade", {705, 420}, {150, 100});
    Add("shop", {875, 420}, {150, 100});
    Add("quest", {705, 530}, {150, 100});
    Add("spin", {875, 530}, {150, 100});
    Add("store", {74, 538}, {104, 84});
    Add("social", {194, 538}, {104, 84});
    Add("settings", {812, 38}, {56, 56});
    Add("music", {880, 38}, {56, 56});
    Add("sound", {948, 38}, {56, 56});
    scene().FinishCreation();
  }
  void Add(const char* name, Vec2 centre, Vec2 size) {
    GameObject* o = scene().CreateObject(name);
    o->SetPosition({centre.x, centre.y, 0});
    o->AddComponent<Button>()->size = size;
  }
  std::string Press(MenuCommand c) {
    engine().input().PushMenuCommand(c);
    engine().Tick();
    GameObject* f = MenuFocus::Of(scene())->focused();
    return f ? f->name : "";
  }
  // Walks the focus to `from`: the first arrow focuses the first button drawn, then a fixed tour.
  void FocusOn(const std::string& from) {
    if (Press(MenuCommand::Down) == from) return;
    for (MenuCommand c :
         {MenuCommand::Down, MenuCommand::Right, MenuCommand::Down, MenuCommand::Left, MenuCommand::Left,
          MenuCommand::Left, MenuCommand::Right, MenuCommand::Right, MenuCommand::Up, MenuCommand::Up, MenuCommand::Up})
      if (Press(c) == from) return;
    FAIL() << "never reached " << from;
  }
};

TEST(MenuFocusTest, ArrowsMoveToTheNearestButtonAheadAndStopAtEdges) {
  struct Case {
    const char* from;
    MenuCommand go;
    const char* lands;  // the same name: nothing lies that way
  };
  const Case cases[] = {
      {"play", MenuCommand::Down, "upgrade"},  // the tie between two tiles goes to the first drawn
      {"play", MenuCommand::Up, "settings"},
      {"upgrade", MenuCommand::Down, "quest"},
      {"upgrade", MenuCommand::Right, "shop"},
      {"quest", MenuCommand::Left, "social"},
      {"social", MenuCommand::Left, "store"},
      {"social", MenuCommand::Right, "quest"},
      // Nothing straight ahead: the far-off page buttons, only a little lower, are not "down",
      // the switches up to the right are not "right", and nothing is above the page buttons.
      {"quest", MenuCommand::Down, "quest"},
      {"spin", MenuCommand::Down, "spin"},
      {"spin", MenuCommand::Right, "spin"},
      {"shop", MenuCommand::Right, "shop"},
      {"store", MenuCommand::Up, "store"},
      {"store", MenuCommand::Left, "store"},
      {"settings", MenuCommand::Left, "social"},  // the nearest within 45 degrees, far below
      {"settings", MenuCommand::Right, "music"},
  };
  for (const Case& c : cases) {
    HubFixture fx;
    fx.FocusOn(c.from);
    EXPECT_EQ(fx.Press(c.go), c.lands) << "from " << c.from;
  }
}

}  // namespace
