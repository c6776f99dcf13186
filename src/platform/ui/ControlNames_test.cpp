#include "ui/ControlNames.h"

#include <gtest/gtest.h>

namespace {

// The window looks keys up by the names SDL gives them, so these spellings are the contract.
TEST(ControlNames, KeysAndPadButtonsBySdlName) {
  struct Case {
    bool pad;
    const char* name;
    int direction;
    GameAction action;
    MenuCommand command;
  };
  const GameAction none = GameAction::Count;
  const Case cases[] = {
      {false, "Up", 2, none, MenuCommand::Up},
      {false, "left", 0, none, MenuCommand::Left},  // any case
      {false, "D", 1, none, MenuCommand::None},     // steers the fighter, never the menu
      {false, "Return", -1, none, MenuCommand::Submit},
      {false, "Keypad Enter", -1, none, MenuCommand::Submit},
      {false, "Escape", -1, GameAction::Pause, MenuCommand::Back},
      {false, "Left_Shift", -1, GameAction::Block, MenuCommand::None},
      {false, "Space", -1, GameAction::Attack, MenuCommand::None},
      {true, "a", -1, GameAction::Attack, MenuCommand::Submit},
      {true, "b", -1, GameAction::Block, MenuCommand::Back},
      {true, "dpdown", 3, none, MenuCommand::Down},
      {true, "start", -1, GameAction::Pause, MenuCommand::None},
  };
  for (const Case& c : cases) {
    const ControlBinding b = c.pad ? ControlNames::PadButton(c.name) : ControlNames::Key(c.name);
    EXPECT_EQ(b.direction, c.direction) << c.name;
    EXPECT_EQ(b.action, c.action) << c.name;
    EXPECT_EQ(b.command, c.command) << c.name;
  }
  EXPECT_FALSE(ControlNames::Key("F13").Any());
  EXPECT_FALSE(ControlNames::PadButton("Return").Any());  // keys are not pad buttons
}

}  // namespace
