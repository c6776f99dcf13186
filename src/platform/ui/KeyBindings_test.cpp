#include "ui/KeyBindings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ui/ControlNames.h"

namespace {

using Device = KeyBindings::Device;
using V = std::vector<std::string>;

// Binding a control that another action holds swaps the two; only actions of the same kind
// (battle or menu) compete for a control.
TEST(KeyBindings, BindingSwapsWithTheActionThatHeldTheControl) {
  struct Case {
    const char* what;
    Device device;
    BoundAction action;
    const char* press;
    BoundAction swapped;
    V mine, theirs;  // afterwards: the action's controls, the swapped action's controls
  };
  const BoundAction none = BoundAction::Count;
  const Case cases[] = {
      {"a free key", Device::Keys, BoundAction::Attack, "F", none, {"F"}, {}},
      {"held by block", Device::Keys, BoundAction::Attack, "K", BoundAction::Block, {"K"}, {"J", "Left Shift"}},
      {"the second key of block",
       Device::Keys,
       BoundAction::Attack,
       "left_shift",
       BoundAction::Block,
       {"left_shift"},
       {"K", "J"}},
      {"its own second key", Device::Keys, BoundAction::Attack, "Space", none, {"Space"}, {}},
      {"a move key", Device::Keys, BoundAction::Skill1, "W", BoundAction::MoveUp, {"W"}, {"U", "Up"}},
      // Escape pauses a battle and goes back in a menu: the menu's Escape is not the battle's.
      {"pause onto a menu key", Device::Keys, BoundAction::Pause, "Return", none, {"Return"}, {}},
      {"menu onto menu",
       Device::Keys,
       BoundAction::MenuPress,
       "Backspace",
       BoundAction::MenuBack,
       {"Backspace"},
       {"Escape", "Return"}},
      {"pad", Device::Pad, BoundAction::Block, "x", BoundAction::Skill1, {"x"}, {"b"}},
      {"pad trigger",
       Device::Pad,
       BoundAction::Attack,
       "righttrigger",
       BoundAction::Charge,
       {"righttrigger"},
       {"rightshoulder", "a"}},
  };
  for (const Case& c : cases) {
    KeyBindings b = KeyBindings::Defaults();
    EXPECT_EQ(b.Bind(c.device, c.action, c.press), c.swapped) << c.what;
    EXPECT_EQ(b.Names(c.device, c.action), c.mine) << c.what;
    if (c.swapped != none) {
      EXPECT_EQ(b.Names(c.device, c.swapped), c.theirs) << c.what;
    }
    // Whatever was bound, every control still means at most one battle and one menu action.
    std::string why;
    EXPECT_TRUE(KeyBindings::FromJson(b.ToJson(), &why)) << c.what << ": " << why;
  }
}

TEST(KeyBindings, LookupFollowsTheBindingsAndTheFileRoundTrips) {
  KeyBindings b = KeyBindings::Defaults();
  b.Bind(Device::Keys, BoundAction::Attack, "K");
  EXPECT_EQ(ControlNames::Lookup(b, Device::Keys, "K").action, GameAction::Attack);
  EXPECT_EQ(ControlNames::Lookup(b, Device::Keys, "J").action, GameAction::Block);
  EXPECT_FALSE(ControlNames::Lookup(b, Device::Keys, "Space").Any());
  b.Bind(Device::Keys, BoundAction::MoveLeft, "Q");
  EXPECT_EQ(ControlNames::Lookup(b, Device::Keys, "Q").direction, 0);
  b.Bind(Device::Pad, BoundAction::MenuBack, "y");
  const ControlBinding y = ControlNames::Lookup(b, Device::Pad, "y");
  EXPECT_EQ(y.action, GameAction::Skill2);  // still skill 2 in a battle
  EXPECT_EQ(y.command, MenuCommand::Back);
  // The phone's back key goes back whatever is bound.
  b.Bind(Device::Keys, BoundAction::MenuBack, "Z");
  EXPECT_EQ(ControlNames::Lookup(b, Device::Keys, "AC Back").command, MenuCommand::Back);

  std::string why;
  auto back = KeyBindings::FromJson(b.ToJson(), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, b);
  auto partial = KeyBindings::FromJson(nlohmann::json::parse(R"({"keys": {"Attack": ["F"]}})"), &why);
  ASSERT_TRUE(partial) << why;
  EXPECT_EQ(partial->Names(Device::Keys, BoundAction::Block), (V{"K", "Left Shift"}));

  const char* bad[] = {
      R"([])",
      R"({"mouse": {}})",
      R"({"keys": {"Kick": ["F"]}})",
      R"({"keys": {"Attack": "F"}})",
      R"({"keys": {"Attack": [""]}})",
      R"({"keys": {"Attack": [3]}})",
      R"({"keys": {"Attack": ["a", "b", "c", "d", "e"]}})",
      R"({"keys": {"Attack": ["K"]}})",  // block holds K too
      R"({"keys": {"Attack": ["F", "f"]}})",
      R"({"pad": {"MenuPress": ["b"]}})",
  };
  for (const char* text : bad) {
    why.clear();
    EXPECT_FALSE(KeyBindings::FromJson(nlohmann::json::parse(text), &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

}  // namespace
