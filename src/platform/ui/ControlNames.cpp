#include "ui/ControlNames.h"

#include <cctype>

namespace {

struct Entry {
  const char* name;
  ControlBinding binding;
};

constexpr GameAction kNone = GameAction::Count;
constexpr MenuCommand kNo = MenuCommand::None;

constexpr Entry kKeys[] = {
    {"Left", {0, kNone, MenuCommand::Left}},
    {"Right", {1, kNone, MenuCommand::Right}},
    {"Up", {2, kNone, MenuCommand::Up}},
    {"Down", {3, kNone, MenuCommand::Down}},
    {"A", {0, kNone, kNo}},
    {"D", {1, kNone, kNo}},
    {"W", {2, kNone, kNo}},
    {"S", {3, kNone, kNo}},
    {"J", {-1, GameAction::Attack, kNo}},
    {"Space", {-1, GameAction::Attack, kNo}},
    {"K", {-1, GameAction::Block, kNo}},
    {"Left Shift", {-1, GameAction::Block, kNo}},
    {"L", {-1, GameAction::Charge, kNo}},
    {"Left Ctrl", {-1, GameAction::Charge, kNo}},
    {"U", {-1, GameAction::Skill1, kNo}},
    {"1", {-1, GameAction::Skill1, kNo}},
    {"I", {-1, GameAction::Skill2, kNo}},
    {"2", {-1, GameAction::Skill2, kNo}},
    {"O", {-1, GameAction::Skill3, kNo}},
    {"3", {-1, GameAction::Skill3, kNo}},
    {"Escape", {-1, GameAction::Pause, MenuCommand::Back}},
    {"AC Back", {-1, GameAction::Pause, MenuCommand::Back}},
    {"P", {-1, GameAction::Pause, kNo}},
    {"Backspace", {-1, kNone, MenuCommand::Back}},
    {"Return", {-1, kNone, MenuCommand::Submit}},
    {"Keypad Enter", {-1, kNone, MenuCommand::Submit}},
};

constexpr Entry kPad[] = {
    {"dpleft", {0, kNone, MenuCommand::Left}},
    {"dpright", {1, kNone, MenuCommand::Right}},
    {"dpup", {2, kNone, MenuCommand::Up}},
    {"dpdown", {3, kNone, MenuCommand::Down}},
    {"a", {-1, GameAction::Attack, MenuCommand::Submit}},
    {"b", {-1, GameAction::Block, MenuCommand::Back}},
    {"rightshoulder", {-1, GameAction::Charge, kNo}},
    {"x", {-1, GameAction::Skill1, kNo}},
    {"y", {-1, GameAction::Skill2, kNo}},
    {"leftshoulder", {-1, GameAction::Skill3, kNo}},
    {"start", {-1, GameAction::Pause, kNo}},
};

// Case does not matter, and a script may write "Left_Shift" for "Left Shift".
char Folded(char c) { return c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

template <std::size_t N>
ControlBinding Find(const Entry (&table)[N], std::string_view name) {
  for (const Entry& e : table)
    if (SameName(e.name, name)) return e.binding;
  return {};
}

}  // namespace

ControlBinding ControlNames::Key(std::string_view name) { return Find(kKeys, name); }
ControlBinding ControlNames::PadButton(std::string_view name) { return Find(kPad, name); }
