/*
 * Holds which keys and pad buttons trigger each action, starting from a shipped table, and
 * changes, saves and loads them. Within a device, battle actions and menu actions form two
 * separate groups, and a name may appear once in each. Bind keeps this by swapping, FromJson by
 * refusing the input. One shared set, reached through Current and SetCurrent, is in force; loading
 * or binding on another object changes nothing there until it is passed to SetCurrent.
 */
#include "ui/KeyBindings.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace {

// One row per action, found by its BoundAction number, so rows must stand in enum order.
struct ActionInfo {
  const char* name;
  const char* label;
  std::vector<std::string> keys, pad;
};

// The shipped bindings (the README's table of keys and gamepad buttons).
const ActionInfo kActions[] = {
    {"MoveLeft", "Move left", {"A", "Left"}, {"dpleft"}},
    {"MoveRight", "Move right", {"D", "Right"}, {"dpright"}},
    {"MoveUp", "Move up", {"W", "Up"}, {"dpup"}},
    {"MoveDown", "Move down", {"S", "Down"}, {"dpdown"}},
    {"Attack", "Attack", {"J", "Space"}, {"a"}},
    {"Block", "Block", {"K", "Left Shift"}, {"b"}},
    {"Charge", "Charge", {"L", "Left Ctrl"}, {"rightshoulder", "righttrigger"}},
    {"Skill1", "Skill 1", {"U", "1"}, {"x"}},
    {"Skill2", "Skill 2", {"I", "2"}, {"y"}},
    {"Skill3", "Skill 3", {"O", "3"}, {"leftshoulder"}},
    {"Pause", "Pause", {"Escape", "P"}, {"start"}},
    {"MenuUp", "Menu up", {"Up"}, {"dpup"}},
    {"MenuDown", "Menu down", {"Down"}, {"dpdown"}},
    {"MenuLeft", "Menu left", {"Left"}, {"dpleft"}},
    {"MenuRight", "Menu right", {"Right"}, {"dpright"}},
    {"MenuPress", "Menu press", {"Return", "Keypad Enter"}, {"a"}},
    {"MenuBack", "Menu back", {"Escape", "Backspace"}, {"b"}},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(sizeof kActions / sizeof kActions[0] == static_cast<std::size_t>(BoundAction::Count));

// Built on the first call rather than at start-up, because Defaults copies from kActions, which
// itself holds strings and vectors made at run time.
KeyBindings& Stored() {
  static KeyBindings current = KeyBindings::Defaults();
  return current;
}

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a plain char may hold.
char Folded(char c) { return c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Both limits are also written out as numbers in the messages of FromJson, so change them
// together.
constexpr std::size_t kMaxName = 40;
constexpr std::size_t kMaxPerAction = 4;

}  // namespace

bool KeyBindings::SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

KeyBindings KeyBindings::Defaults() {
  KeyBindings b;
  for (int a = 0; a < kCount; ++a) {
    b.names_[0][a] = kActions[a].keys;
    b.names_[1][a] = kActions[a].pad;
  }
  return b;
}

const KeyBindings& KeyBindings::Current() { return Stored(); }
void KeyBindings::SetCurrent(const KeyBindings& bindings) { Stored() = bindings; }

const char* KeyBindings::Name(BoundAction a) { return kActions[static_cast<int>(a)].name; }
const char* KeyBindings::Label(BoundAction a) { return kActions[static_cast<int>(a)].label; }

const std::vector<std::string>& KeyBindings::Names(Device d, BoundAction a) const {
  return names_[static_cast<int>(d)][static_cast<int>(a)];
}

bool KeyBindings::Has(Device d, BoundAction a, std::string_view name) const {
  for (const std::string& n : Names(d, a))
    if (SameName(n, name)) return true;
  return false;
}

// Binding "J" to Block by default: Attack holds "J" and gets Block's first key "K" in the same
// place, leaving Attack with "K" and "Space". Block is left with "J" alone, so "Left Shift" is no
// longer bound in battle, and Attack is returned.
BoundAction KeyBindings::Bind(Device d, BoundAction a, std::string_view name) {
  auto& mine = names_[static_cast<int>(d)][static_cast<int>(a)];
  const std::vector<std::string> before = mine;
  BoundAction swapped = BoundAction::Count;
  for (int o = 0; o < kCount; ++o) {
    const auto other = static_cast<BoundAction>(o);
    if (other == a || IsMenu(other) != IsMenu(a)) continue;
    auto& theirs = names_[static_cast<int>(d)][o];
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      if (!SameName(theirs[i], name)) continue;
      swapped = other;
      // With no previous control to give in exchange, the other action just loses the name and may
      // end up with none.
      if (before.empty())
        theirs.erase(theirs.begin() + static_cast<long>(i));
      else
        theirs[i] = before.front();
      break;
    }
  }
  mine.assign(1, std::string(name));
  return swapped;
}

// Actions with an empty list are written too; left out, they would get their defaults back on
// loading.
nlohmann::json KeyBindings::ToJson() const {
  nlohmann::json keys = nlohmann::json::object(), pad = nlohmann::json::object();
  for (int a = 0; a < kCount; ++a) {
    keys[kActions[a].name] = names_[0][a];
    pad[kActions[a].name] = names_[1][a];
  }
  return {{"keys", keys}, {"pad", pad}};
}

// Works on a copy of the defaults, and each list given replaces that action's whole list; an empty
// list unbinds it. The first problem found ends the load, with the reason in `error` unless that
// is null.
std::optional<KeyBindings> KeyBindings::FromJson(const nlohmann::json& j, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<KeyBindings> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("the key bindings must be an object");
  KeyBindings out = Defaults();
  for (auto dev = j.begin(); dev != j.end(); ++dev) {
    int d = -1;
    if (dev.key() == "keys") d = 0;
    if (dev.key() == "pad") d = 1;
    if (d < 0) return fail("unknown key bindings field \"" + dev.key() + "\" (keys or pad)");
    if (!dev.value().is_object()) return fail("\"" + dev.key() + "\" must be an object of actions");
    for (auto it = dev.value().begin(); it != dev.value().end(); ++it) {
      int a = -1;
      for (int k = 0; k < kCount; ++k)
        if (it.key() == kActions[k].name) a = k;
      if (a < 0) return fail("no action named \"" + it.key() + "\"");
      const nlohmann::json& list = it.value();
      if (!list.is_array() || list.size() > kMaxPerAction)
        return fail("\"" + it.key() + "\" must be a list of at most 4 names");
      std::vector<std::string> names;
      for (const nlohmann::json& n : list) {
        if (!n.is_string() || n.get<std::string>().empty() || n.get<std::string>().size() > kMaxName)
          return fail("the names of \"" + it.key() + "\" must be texts of 1 to 40 characters");
        names.push_back(n.get<std::string>());
      }
      out.names_[d][a] = std::move(names);
    }
  }
  // One press must never mean two battle actions (or two menu actions) at once.
  for (int d = 0; d < 2; ++d)
    for (int a = 0; a < kCount; ++a)
      for (const std::string& n : out.names_[d][a])
        for (int b = a; b < kCount; ++b) {
          // Runs on the merged result, so defaults count as well: a file giving only Block the key
          // "J" is refused, since Attack still holds it.
          if (IsMenu(static_cast<BoundAction>(a)) != IsMenu(static_cast<BoundAction>(b))) continue;
          int held = 0;
          for (const std::string& m : out.names_[d][b]) held += SameName(m, n) ? 1 : 0;
          // Compared with its own list, a name finds itself once, so only a second match is a
          // duplicate; in another action's list one match is already too many.
          if (held > (a == b ? 1 : 0))
            return fail("\"" + n + "\" is bound to " + kActions[a].name +
                        (a == b ? " twice" : std::string(" and ") + kActions[b].name));
        }
  return out;
}
