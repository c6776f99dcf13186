#include "ui/PointerRouter.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ui/DragHandle.h"
#include "ui/InputMap.h"
#include "ui/Stick.h"
#include "ui/UiWidgets.h"

namespace {

struct RouterFixture : EngineFixture {
  PointerRouter router;
  int clicks(const char* name) { return counts[name]; }
  std::map<std::string, int> counts;

  Button* AddButton(const char* name, Vec2 centre, Vec2 size, int order = 0, GameObject* parent = nullptr) {
    GameObject* o = scene().CreateObject(name, parent);
    o->SetPosition({centre.x, centre.y, 0});
    auto* b = o->AddComponent<Button>();
    b->size = size;
    b->order = order;
    b->clickListeners.push_back([this, n = std::string(name)] { counts[n]++; });
    return b;
  }
};

TEST(PointerRouterTest, ClickNeedsPressAndReleaseOverTheSameTopmostButton) {
  RouterFixture fx;
  Button* below = fx.AddButton("below", {100, 100}, {100, 100}, 0);
  Button* above = fx.AddButton("above", {120, 100}, {100, 100}, 1);  // overlaps, drawn on top
  fx.scene().FinishCreation();
  Scene& s = fx.scene();

  fx.router.Down(s, PointerRouter::kMouse, {110, 100});
  EXPECT_TRUE(above->pressed());
  EXPECT_FALSE(below->pressed());
  fx.router.Up(s, PointerRouter::kMouse, {112, 104});
  EXPECT_EQ(fx.clicks("above"), 1);

  // Dragging off before letting go releases without a click.
  fx.router.Down(s, PointerRouter::kMouse, {110, 100});
  fx.router.Up(s, PointerRouter::kMouse, {400, 400});
  EXPECT_FALSE(above->pressed());
  EXPECT_EQ(fx.clicks("above"), 1);

  // Released over the other button: neither clicks.
  fx.router.Down(s, PointerRouter::kMouse, {60, 100});
  EXPECT_TRUE(below->pressed());
  fx.router.Up(s, PointerRouter::kMouse, {160, 100});
  EXPECT_EQ(fx.clicks("below"), 0);
  EXPECT_EQ(fx.clicks("above"), 1);
}

TEST(PointerRouterTest, DisabledButtonsAndBlockersSwallowPressesMeantForWhatIsBelow) {
  RouterFixture fx;
  fx.AddButton("play", {500, 300}, {200, 80});
  Button* off = fx.AddButton("off", {500, 500}, {200, 80});
  off->interactable = false;
  GameObject* popup = fx.scene().CreateObject("popup");
  popup->SetPosition({500, 300, 0});
  auto* blocker = popup->AddComponent<Image>();
  blocker->size = {1000, 400};
  blocker->raycastTarget = true;
  fx.scene().FinishCreation();
  Scene& s = fx.scene();

  for (Vec2 p : {Vec2{500, 300}, Vec2{500, 500}}) {
    fx.router.Down(s, 7, p);
    fx.router.Up(s, 7, p);
  }
  EXPECT_EQ(fx.clicks("play"), 0);  // under the blocker
  EXPECT_EQ(fx.clicks("off"), 0);   // disabled
  EXPECT_EQ(fx.router.captured(), 0u);

  popup->SetActive(false);
  fx.router.Down(s, 7, {500, 300});
  fx.router.Up(s, 7, {500, 300});
  EXPECT_EQ(fx.clicks("play"), 1);
}

// The router keeps the scene's roots between presses: what is made, destroyed or moved out from
// under its parent in between is hit as it stands at the next press.
TEST(PointerRouterTest, WhatIsMadeDestroyedOrReparentedBetweenPressesIsHitAsItStands) {
  RouterFixture fx;
  Scene& s = fx.scene();
  GameObject* panel = s.CreateObject("panel");
  Button* loose = fx.AddButton("loose", {300, 300}, {100, 100}, 0, panel);
  fx.AddButton("play", {100, 100}, {100, 100});
  s.FinishCreation();
  auto tap = [&](Vec2 p) {
    fx.router.Down(s, PointerRouter::kMouse, p);
    fx.router.Up(s, PointerRouter::kMouse, p);
  };
  tap({100, 100});
  EXPECT_EQ(fx.clicks("play"), 1);

  GameObject* popup = s.CreateObject("popup");
  popup->SetPosition({500, 300, 0});
  auto* blocker = popup->AddComponent<Image>();
  blocker->size = {1000, 600};
  blocker->raycastTarget = true;
  s.FinishCreation();
  tap({100, 100});
  EXPECT_EQ(fx.clicks("play"), 1);  // the new popup covers it

  s.Destroy(popup);
  s.FlushDestroyed();
  tap({100, 100});
  EXPECT_EQ(fx.clicks("play"), 2);

  loose->gameObject->SetParent(nullptr, true);
  panel->SetActive(false);  // no longer its parent: it stays shown
  tap({300, 300});
  EXPECT_EQ(fx.clicks("loose"), 1);
}

TEST(PointerRouterTest, StickAndHeldButtonWorkAtOnceWithTwoFingers) {
  RouterFixture fx;
  GameObject* so = fx.scene().CreateObject("stick");
  so->SetPosition({150, 450, 0});
  auto* stick = so->AddComponent<Stick>();
  stick->size = {200, 200};
  stick->deadZone = 0.1f;
  Button* block = fx.AddButton("block", {850, 450}, {120, 120});
  fx.scene().FinishCreation();
  Scene& s = fx.scene();
  InputMap& in = fx.engine().input();

  fx.router.Down(s, 1, {150, 450});
  EXPECT_EQ(in.Horizontal(), 0);
  fx.router.Down(s, 2, {850, 450});
  EXPECT_TRUE(block->pressed());

  struct Drag {
    Vec2 to;
    float h, v;
  } drags[] = {
      {{250, 450}, 1, 0},           // right edge of the base
      {{150, 300}, 0, 1},           // past the top: clamped to 1, and up is positive
      {{155, 450}, 0, 0},           // inside the dead zone
      {{150 - 55, 450}, -0.5f, 0},  // halfway past the dead zone
  };
  for (auto& d : drags) {
    fx.router.Move(s, 1, d.to);
    EXPECT_NEAR(in.Horizontal(), d.h, 1e-4f) << d.to.x << "," << d.to.y;
    EXPECT_NEAR(in.Vertical(), d.v, 1e-4f) << d.to.x << "," << d.to.y;
    EXPECT_TRUE(block->pressed());
  }
  fx.router.Up(s, 1, {100, 450});
  EXPECT_EQ(in.Horizontal(), 0);
  EXPECT_TRUE(block->pressed());
  fx.router.CancelAll(&s);  // focus lost: let go without clicking
  EXPECT_FALSE(block->pressed());
  EXPECT_EQ(fx.clicks("block"), 0);
}

// A handle on a button's object is carried by the pointer, keeping where it was taken hold of;
// the button under it neither presses nor clicks. Losing focus mid-drag puts it back.
TEST(PointerRouterTest, AHandleFollowsThePointerInsteadOfPressingItsButton) {
  RouterFixture fx;
  Button* b = fx.AddButton("control", {100, 100}, {80, 80});
  auto* h = b->gameObject->AddComponent<DragHandle>();
  h->size = {80, 80};
  int drops = 0;
  h->onDrop = [&](DragHandle&) { ++drops; };
  fx.scene().FinishCreation();
  Scene& s = fx.scene();

  fx.router.Down(s, 3, {110, 90});  // 10 right of and 10 above the centre
  EXPECT_TRUE(h->held());
  EXPECT_FALSE(b->pressed());
  fx.router.Move(s, 3, {310, 290});
  EXPECT_EQ(b->gameObject->position().x, 300);
  EXPECT_EQ(b->gameObject->position().y, 300);
  fx.router.Up(s, 3, {410, 290});
  EXPECT_EQ(b->gameObject->position().x, 400);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(fx.clicks("control"), 0);

  fx.router.Down(s, 3, {400, 300});
  fx.router.Move(s, 3, {700, 500});
  fx.router.CancelAll(&s);
  EXPECT_FALSE(h->held());
  EXPECT_EQ(b->gameObject->position().x, 400);
  EXPECT_EQ(b->gameObject->position().y, 300);
  EXPECT_EQ(drops, 1);
}

}  // namespace
