#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the player can bind a key or a gamepad button to: the fighter's moves and actions in a
// battle, and the menu's focus moves, press and back.
enum class BoundAction {
  MoveLeft,
  MoveRight,
  MoveUp,
  MoveDown,
  Attack,
  Block,
  Charge,
  Skill1,
  Skill2,
  Skill3,
  Pause,
  MenuUp,
  MenuDown,
  MenuLeft,
  MenuRight,
  MenuPress,
  MenuBack,
  Count
};

// The keys and pad buttons bound to each action, by the names SDL gives them ("J", "Left Shift";
// pad "a", "leftshoulder", "righttrigger"). A name holds at most one battle action and one menu
// action: the two never run at the same time, so Escape can pause a battle and go back in a menu.
class KeyBindings {
 public:
  enum class Device { Keys, Pad };

  static KeyBindings Defaults();
  // The bindings in force: the window and the scenario runner look every press up here.
  static const KeyBindings& Current();
  static void SetCurrent(const KeyBindings& bindings);

  static const char* Name(BoundAction a);   // file key: "Attack", "MenuBack"
  static const char* Label(BoundAction a);  // shown: "Attack", "Menu back"
  static bool IsMenu(BoundAction a) { return a >= BoundAction::MenuUp; }
  // Case and '_' for ' ' do not matter ("left_shift" is "Left Shift").
  static bool SameName(std::string_view a, std::string_view b);

  const std::vector<std::string>& Names(Device d, BoundAction a) const;
  bool Has(Device d, BoundAction a, std::string_view name) const;

  // Makes `name` the one control of `a` on that device. When another action of the same kind
  // (battle or menu) held it, the two swap: that action takes a's previous first control. Returns
  // the action that swapped, or Count.
  BoundAction Bind(Device d, BoundAction a, std::string_view name);

  nlohmann::json ToJson() const;
  // An action missing from the file keeps its defaults; an unknown action, a name that is not a
  // short text, or a name held twice among battle (or menu) actions gives nothing and the reason.
  static std::optional<KeyBindings> FromJson(const nlohmann::json& j, std::string* error);

  bool operator==(const KeyBindings&) const = default;

 private:
  static constexpr int kCount = static_cast<int>(BoundAction::Count);
  std::vector<std::string> names_[2][kCount];
};
