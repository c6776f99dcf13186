/*
 * Runs the rebinding prompt over a table of rows. Setup hands in the rows, Ask arms the input
 * capture for one of them, and Update polls for the captured control, binds it in a copy of the
 * current bindings and saves that copy. asking_ holds the row being asked, or -1 for none, and has
 * to agree with the capture armed in InputMap, so each way out of the prompt resets it.
 */
#include "menus/Keys_Remap_Panel.h"

#include "core/Scene.h"
#include "core/SceneServices.h"
#include "menus/ControlPrefs.h"
#include "ui/InputMap.h"
#include "ui/UiWidgets.h"

namespace {
const Color kCream{1.0f, 0.953f, 0.831f, 1};
const Color kGold{1.0f, 0.769f, 0.227f, 1};
const Color kRed{1.0f, 0.294f, 0.361f, 1};
const char* kHint = "Press a row, then the new key or gamepad button";

using Device = KeyBindings::Device;

// Pad names "a" and "leftshoulder" come out as "A, LB"; an empty list gives "-", so a row is never
// blank.
std::string Joined(const std::vector<std::string>& names, bool pad) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ", ";
    out += pad ? Keys_Remap_Panel::PadLabel(n) : n;
  }
  return out.empty() ? "-" : out;
}
}  // namespace

std::string Keys_Remap_Panel::PadLabel(const std::string& n) {
  struct Pair {
    const char* sdl;
    const char* shown;
  };
  static constexpr Pair kLabels[] = {
      {"a", "A"},
      {"b", "B"},
      {"x", "X"},
      {"y", "Y"},
      {"back", "Back"},
      {"guide", "Guide"},
      {"start", "Start"},
      {"dpup", "D-pad up"},
      {"dpdown", "D-pad down"},
      {"dpleft", "D-pad left"},
      {"dpright", "D-pad right"},
      {"leftshoulder", "LB"},
      {"rightshoulder", "RB"},
      {"lefttrigger", "LT"},
      {"righttrigger", "RT"},
      {"leftstick", "L stick press"},
      {"rightstick", "R stick press"},
  };
  for (const Pair& p : kLabels)
    if (KeyBindings::SameName(n, p.sdl)) return p.shown;
  // A button without an entry in the table shows its raw name.
  return n;
}

void Keys_Remap_Panel::Setup(std::vector<Row> rows, Text* message) {
  rows_ = std::move(rows);
  message_ = message;
  Show();
  Say(kHint, false);
}

void Keys_Remap_Panel::Say(const std::string& text, bool warn) {
  message_->SetText(text);
  message_->color = warn ? kRed : kCream;
}

void Keys_Remap_Panel::Show() {
  const KeyBindings& b = KeyBindings::Current();
  // The row index doubles as the BoundAction value, so Setup must be given the rows in the order
  // of that enum.
  for (int a = 0; a < static_cast<int>(rows_.size()); ++a) {
    const Row& r = rows_[static_cast<std::size_t>(a)];
    if (a == asking_) {
      r.keys->SetText("Press a key...");
      r.pad->SetText("or a button");
      r.keys->color = r.pad->color = kGold;
      continue;
    }
    r.keys->SetText(Joined(b.Names(Device::Keys, static_cast<BoundAction>(a)), false));
    r.pad->SetText(Joined(b.Names(Device::Pad, static_cast<BoundAction>(a)), true));
    r.keys->color = r.pad->color = kCream;
  }
}

void Keys_Remap_Panel::Ask(int action) {
  InputMap* input = gameObject->scene().services().input;
  if (!input) return;
  if (asking_ == action) {
    input->DisarmCapture();
    asking_ = -1;
    Show();
    Say(kHint, false);
    return;
  }
  // A press on another row while one is asking also gets here: the prompt moves, and Show puts the
  // first row's controls back.
  asking_ = action;
  input->ArmCapture();
  Show();
  Say(std::string("Press the new key or gamepad button for ") + KeyBindings::Label(static_cast<BoundAction>(action)),
      false);
}

void Keys_Remap_Panel::Update() {
  if (asking_ < 0) return;
  InputMap* input = gameObject->scene().services().input;
  if (!input) return;
  bool pad = false;
  std::string_view name;
  // No result means either that the player has not pressed yet, and the prompt stays, or that the
  // capture has ended without one.
  if (!input->TakeCaptured(&pad, &name)) {
    if (!input->capturing()) {  // something else let go of the prompt (an ad covering the game)
      asking_ = -1;
      Show();
    }
    return;
  }
  const auto action = static_cast<BoundAction>(asking_);
  // Cleared before Show below, which would otherwise draw the prompt over the new control.
  asking_ = -1;
  KeyBindings b = KeyBindings::Current();
  const std::string pressed(pad ? PadLabel(std::string(name)) : std::string(name));
  const BoundAction swapped = b.Bind(pad ? Device::Pad : Device::Keys, action, name);
  const bool saved = ControlPrefs::SaveBindings(b);
  Show();
  std::string text = std::string(KeyBindings::Label(action)) + ": " + pressed;
  // Count stands for no swap. After a swap b already holds both changes, so Names gives what the
  // other action received.
  if (swapped != BoundAction::Count) {
    const auto& theirs = b.Names(pad ? Device::Pad : Device::Keys, swapped);
    text += std::string("; ") + KeyBindings::Label(swapped) + " takes " + Joined(theirs, pad);
  }
  if (!saved) text += " (applies, but could not be saved)";
  Say(text, !saved);
}

// A panel that goes away while asking must release the capture, or it would stay armed with no
// Update to collect the press.
void Keys_Remap_Panel::OnDisable() {
  if (asking_ < 0 || !gameObject) return;
  if (InputMap* input = gameObject->scene().services().input) input->DisarmCapture();
  asking_ = -1;
}

void Keys_Remap_Panel::Reset_Bindings() {
  if (asking_ >= 0)
    if (InputMap* input = gameObject->scene().services().input) input->DisarmCapture();
  asking_ = -1;
  const bool saved = ControlPrefs::SaveBindings(KeyBindings::Defaults());
  Show();
  Say(saved ? "The shipped keys and buttons are back" : "The shipped keys apply, but could not be saved", !saved);
}
