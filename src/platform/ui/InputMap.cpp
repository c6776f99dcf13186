/*
 * Merges several input devices into two axes, a pressed state per game action, a short queue of
 * menu commands and a one-shot key capture. SetAction keeps the list of controls holding an action
 * and passes the result to Publish, which presses or releases the matching buttons of the scene.
 * Being covered gates the axes, new actions and new menu commands.
 */
#include "ui/InputMap.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "ui/UiWidgets.h"

namespace {
// Indexed by GameAction, so the order must follow the enum; Count has no entry here.
constexpr const char* kActionNames[] = {"Attack", "Block", "Charge", "Skill1", "Skill2", "Skill3", "Pause"};
}

const char* GameActionName(GameAction a) { return kActionNames[static_cast<int>(a)]; }

bool GameActionFromName(std::string_view name, GameAction* out) {
  for (int i = 0; i < static_cast<int>(GameAction::Count); ++i)
    if (name == kActionNames[i]) {
      *out = static_cast<GameAction>(i);
      return true;
    }
  return false;
}

float InputMap::GetAxis(std::string_view name) const {
  if (name == "Horizontal") return Horizontal();
  if (name == "Vertical") return Vertical();
  return 0;
}

namespace {
// Compares by size without the sign, so -1 beats 0.5 and is returned as -1. On a tie the earlier
// source wins.
float Strongest(const std::array<std::array<float, 2>, 3>& axes, int k) {
  float best = 0;
  for (auto& a : axes)
    if (std::fabs(a[k]) > std::fabs(best)) best = a[k];
  return std::clamp(best, -1.0f, 1.0f);
}
}  // namespace

float InputMap::Horizontal() const { return covered_ ? 0.0f : Strongest(axes_, 0); }
float InputMap::Vertical() const { return covered_ ? 0.0f : Strongest(axes_, 1); }

// Values are stored even while covered; only reading them gives 0, so the latest ones count again
// once the cover goes.
void InputMap::SetAxes(Source source, float horizontal, float vertical) {
  auto& a = axes_[static_cast<int>(source)];
  a[0] = std::clamp(horizontal, -1.0f, 1.0f);
  a[1] = std::clamp(vertical, -1.0f, 1.0f);
}

void InputMap::SetAction(Scene* scene, GameAction action, bool down, std::uint32_t control) {
  if (covered_) return;
  const int a = static_cast<int>(action);
  auto& held = held_[a];
  int& n = heldCount_[a];
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (held[i] == control) at = i;
  if (down && at < 0 && n < kMaxHeld) held[n++] = control;
  // The last entry fills the gap, as order does not matter. With controls 10 and 20 held, letting
  // go of 10 leaves {20} and a count of 1, so the action stays down.
  if (!down && at >= 0) held[at] = held[--n];
  Publish(scene, action, n > 0, /*click=*/true);
}

void InputMap::ReleaseAll(Scene* scene) {
  for (int a = 0; a < static_cast<int>(GameAction::Count); ++a) {
    heldCount_[a] = 0;
    Publish(scene, static_cast<GameAction>(a), false, /*click=*/false);  // nothing was finished
  }
}

void InputMap::Publish(Scene* scene, GameAction action, bool down, bool click) {
  bool& state = down_[static_cast<int>(action)];
  // Only a change goes on to the buttons: a second control on an action already down does not
  // press them again.
  if (state == down) return;
  state = down;
  if (!scene) return;
  const char* name = GameActionName(action);
  scene->ForEachObject([&](GameObject& o) {
    auto* b = o.GetComponent<Button>();
    if (!b || b->action != name) return;
    if (down) {
      if (b->CanPress()) {
        b->Press();
      }
    } else if (b->pressed()) {
      b->Release(click);
    }
  });
}

void InputMap::SetCovered(Scene* scene, bool covered) {
  if (covered == covered_) return;
  if (covered) {
    ReleaseAll(scene);
    ClearMenuCommands();
    DisarmCapture();
  }
  covered_ = covered;
}

void InputMap::Reset() {
  axes_ = {};
  down_ = {};
  heldCount_ = {};
  commandCount_ = 0;
}

void InputMap::PushMenuCommand(MenuCommand c) {
  // A burst beyond the queue's room keeps the oldest presses: they were made first.
  if (covered_ || c == MenuCommand::None || commandCount_ >= kMaxCommands) return;
  commands_[static_cast<std::size_t>(commandCount_++)] = c;
}

MenuCommand InputMap::PopMenuCommand() {
  if (commandCount_ == 0) return MenuCommand::None;
  const MenuCommand c = commands_[0];
  for (int i = 1; i < commandCount_; ++i)
    commands_[static_cast<std::size_t>(i - 1)] = commands_[static_cast<std::size_t>(i)];
  --commandCount_;
  return c;
}

void InputMap::ArmCapture() {
  capture_ = CaptureState::Armed;
  capturedLength_ = 0;
}

bool InputMap::OfferCapture(bool pad, std::string_view name) {
  // A refused name leaves the prompt armed, so the next press can still answer it.
  if (capture_ != CaptureState::Armed || name.empty() || name.size() > captured_.size()) return false;
  capturedPad_ = pad;
  capturedLength_ = name.size();
  name.copy(captured_.data(), name.size());
  capture_ = CaptureState::Taken;
  return true;
}

// The name is a view into this map's own buffer, so copy it before another capture overwrites it.
bool InputMap::TakeCaptured(bool* pad, std::string_view* name) {
  if (capture_ != CaptureState::Taken) return false;
  capture_ = CaptureState::Off;
  *pad = capturedPad_;
  *name = std::string_view(captured_.data(), capturedLength_);
  return true;
}
