/*
 * Lets the player rearrange the battle controls, with layout_ as the one source of truth for what
 * the screen shows. A pointer drag (dragged_) and a keyboard or gamepad carry (carried_) both end
 * in layout_.Move, which returns an empty string or the reason for a refusal. Every edit then
 * passes through Changed, which redraws the scene from layout_, saves it if accepted and sets the
 * message. Setup has to run first, as it supplies the layout and hooks up the controls.
 */
#include "menus/Controls_Layout_Editor.h"

#include <cctype>

#include "battle/BattleControls.h"
#include "core/Bindings.h"
#include "core/Scene.h"
#include "core/SceneServices.h"
#include "menus/ControlPrefs.h"
#include "menus/SettingsScreens.h"
#include "ui/DragHandle.h"
#include "ui/Image.h"
#include "ui/InputMap.h"
#include "ui/UiWidgets.h"

namespace {
const Color kHint{1.0f, 0.953f, 0.831f, 1};     // cream
const Color kRefusal{1.0f, 0.294f, 0.361f, 1};  // red
const char* kHintText = "Drag a control to move it";

// Starts a refusal reason with a capital for display. The cast to unsigned char is needed because
// toupper is undefined for negative char values.
std::string Sentence(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}
}  // namespace

// The strings are what the layout's buttons refer to, so renaming one here means renaming it there
// too. The steps are bound through wrappers without arguments, such as Size_Down for
// Size_Step(-5).
void Controls_Layout_Editor::BindOperations() {
  using C = Controls_Layout_Editor;
  const char* k = "Controls_Layout_Editor";
  Bindings::Bind<C>(k, "Size_Down", &C::Size_Down);
  Bindings::Bind<C>(k, "Size_Up", &C::Size_Up);
  Bindings::Bind<C>(k, "Opacity_Down", &C::Opacity_Down);
  Bindings::Bind<C>(k, "Opacity_Up", &C::Opacity_Up);
  Bindings::Bind<C>(k, "Switch_Hand", &C::Switch_Hand);
  Bindings::Bind<C>(k, "Reset_Layout", &C::Reset_Layout);
  Bindings::Bind<C>(k, "Leave_Editor", &C::Leave_Editor);
}

void Controls_Layout_Editor::Setup(ControlLayout layout, std::vector<GameObject*> controls, Text* message, Text* size,
                                   Text* opacity, Text* hand, GameObject* ring) {
  ring_ = ring;
  if (ring_) ring_->SetActive(false);
  layout_ = std::move(layout);
  controls_ = std::move(controls);
  message_ = message;
  size_ = size;
  opacity_ = opacity;
  hand_ = hand;
  // The index i is captured by each handler and used for both controls_ and layout_, so the two
  // must keep the same order. The DragHandle is used unchecked and must be present; a Button is
  // optional.
  for (int i = 0; i < static_cast<int>(controls_.size()); ++i) {
    auto* handle = controls_[static_cast<std::size_t>(i)]->GetComponent<DragHandle>();
    handle->onGrab = [this, i](DragHandle&) { Grabbed(i); };
    handle->onDrop = [this, i](DragHandle& h) { Dropped(i, h); };
    // A cancelled drag never reaches layout_.Move, so the layout is neither changed nor saved.
    handle->onCancel = [this, i](DragHandle&) {
      Lift(i, false);
      dragged_ = -1;
    };
    if (auto* b = controls_[static_cast<std::size_t>(i)]->GetComponent<Button>())
      b->clickListeners.push_back([this, i] { Pick(i); });
  }
  BattleControls::Apply(gameObject->scene(), layout_);
  ShowValues();
  Say(kHintText, false);
}

void Controls_Layout_Editor::Say(const std::string& text, bool refusal) {
  if (!message_) return;
  message_->SetText(text);
  message_->color = refusal ? kRefusal : kHint;
}

void Controls_Layout_Editor::ShowValues() {
  if (size_) size_->SetText("Size " + std::to_string(layout_.size()) + " %");
  if (opacity_) opacity_->SetText("Opacity " + std::to_string(layout_.opacity()) + " %");
  if (hand_) hand_->SetText(layout_.leftHanded() ? "Left-handed: on" : "Left-handed: off");
}

void Controls_Layout_Editor::Changed(const std::string& refusal, const std::string& done) {
  // Whatever happened, the screen shows the layout as it stands: a refused drop goes back.
  BattleControls::Apply(gameObject->scene(), layout_);
  ShowValues();
  if (!refusal.empty()) {
    Say(Sentence(refusal), true);
    return;
  }
  // The edit stays in layout_ and on the screen even when the write fails; only the message
  // differs.
  if (!ControlPrefs::SaveLayout(layout_)) {
    Say("The layout applies, but it could not be saved", true);
    return;
  }
  Say(done, false);
}

// The control in hand is drawn over the others (and the ring over it), as a picked-up thing is.
void Controls_Layout_Editor::Lift(int control, bool up) {
  GameObject* o = controls_[static_cast<std::size_t>(control)];
  // Only widgets have a drawing order. Putting the control down sets 0 rather than an earlier
  // value, so these widgets are expected to rest at 0.
  for (auto& c : o->components())
    if (auto* w = dynamic_cast<Widget*>(c.get())) w->order = up ? kLifted : 0;
  if (!ring_) return;
  ring_->SetActive(up);
  if (auto* img = ring_->GetComponent<Image>()) img->order = kLifted - 1;  // a halo just under it
}

void Controls_Layout_Editor::Grabbed(int control) {
  Lift(control, true);
  dragged_ = control;
  // Grabbing with a pointer ends a keyboard carry, so the arrows do not move a control while
  // another is dragged.
  carried_ = -1;
  // Forgets the last checked place, so a new drag does not reuse the result of the previous one.
  checkedAt_ = {-1, -1};
}

void Controls_Layout_Editor::Dropped(int control, DragHandle& handle) {
  Lift(control, false);
  dragged_ = -1;
  const Vec3 at = handle.gameObject->position();
  // Until this call layout_ still holds the old place; on a refusal, Changed puts the control back
  // there.
  const std::string why = layout_.Move(control, {at.x, at.y});
  Changed(why, kHintText);
}

void Controls_Layout_Editor::Update() {
  // While a control is carried, its place is checked as it moves, so the player sees a refusal
  // coming before letting go.
  if (dragged_ >= 0) {
    const Vec3 at = controls_[static_cast<std::size_t>(dragged_)]->position();
    // The check runs only when the control has moved since the last one, so a control held still
    // costs nothing and its message stands.
    if (at.x != checkedAt_.x || at.y != checkedAt_.y) {
      checkedAt_ = {at.x, at.y};
      const std::string why = layout_.ProblemIfMoved(dragged_, checkedAt_);
      if (why.empty())
        Say("Let go to put it here", false);
      else
        Say(Sentence(why), true);
      if (ring_) {
        // Only the size comes from the layout; the position comes from the object, because the
        // layout does not follow the drag. A 100 by 80 control gets a 114 by 94 ring.
        const Widget::Rect r = layout_.RectOf(dragged_);
        ring_->SetPosition({at.x, at.y, at.z});
        if (auto* img = ring_->GetComponent<Image>()) {
          img->size = {r.w + 14, r.h + 14};
          img->color = why.empty() ? Color{0.31f, 0.82f, 0.42f, 1} : kRefusal;
        }
      }
    }
  }
  // Leaves before touching the command queue, so the menu focus receives the commands when nothing
  // is carried.
  if (carried_ < 0) return;
  // The editor runs before the menu focus: while a control is carried, the arrows move it.
  InputMap* input = gameObject->scene().services().input;
  if (!input) return;
  for (MenuCommand c = input->PopMenuCommand(); c != MenuCommand::None; c = input->PopMenuCommand()) {
    switch (c) {
      case MenuCommand::Left:
        Nudge({-kNudge, 0});
        break;
      case MenuCommand::Right:
        Nudge({kNudge, 0});
        break;
      case MenuCommand::Up:
        Nudge({0, -kNudge});
        break;
      case MenuCommand::Down:
        Nudge({0, kNudge});
        break;
      default:
        // Any command but an arrow is used up here and puts the control down. The return is
        // required: another arrow in this loop would call Nudge with carried_ at -1.
        carried_ = -1;
        Say(kHintText, false);
        return;  // what is left goes to the focus
    }
  }
}

void Controls_Layout_Editor::Pick(int control) {
  // Picking the carried control again puts it down; picking a different one switches the carry to
  // it.
  if (carried_ == control) {
    carried_ = -1;
    Say(kHintText, false);
    return;
  }
  carried_ = control;
  Say("Arrows move " + layout_.controls()[static_cast<std::size_t>(control)].label + "; press again to put it down",
      false);
}

// Moves from the centre held in the layout, so a control at (200, 300) nudged left is tried at
// (190, 300). A refused nudge keeps the control carried, and another direction can be tried.
void Controls_Layout_Editor::Nudge(Vec2 by) {
  const Vec2 c = layout_.Centre(carried_);
  Changed(
      layout_.Move(carried_, {c.x + by.x, c.y + by.y}),
      "Arrows move " + layout_.controls()[static_cast<std::size_t>(carried_)].label + "; press again to put it down");
}

void Controls_Layout_Editor::Size_Step(int delta) {
  const int next = layout_.size() + delta;
  // A step past a limit is dropped whole, not clamped, and nothing is saved. Within the limits
  // SetSize can still refuse, and Changed shows its reason.
  if (next < ControlLayout::kMinSize || next > ControlLayout::kMaxSize) {
    Say(delta > 0 ? "That is the largest size" : "That is the smallest size", false);
    return;
  }
  Changed(layout_.SetSize(next), kHintText);
}

void Controls_Layout_Editor::Opacity_Step(int delta) {
  const int next = layout_.opacity() + delta;
  // Same rule as for size: a step beyond either end leaves the opacity as it was and only changes
  // the message.
  if (next < ControlLayout::kMinOpacity || next > ControlLayout::kMaxOpacity) {
    Say(delta > 0 ? "The controls are fully opaque" : "That is the faintest the controls go", false);
    return;
  }
  Changed(layout_.SetOpacity(next), kHintText);
}

void Controls_Layout_Editor::Switch_Hand() { Changed(layout_.SetLeftHanded(!layout_.leftHanded()), kHintText); }

// Nothing is saved on the way out, because Changed has already tried to store each accepted edit.
void Controls_Layout_Editor::Leave_Editor() { SettingsScreens::Leave(); }

void Controls_Layout_Editor::Reset_Layout() {
  // Ends a keyboard carry first, so later arrows do not shift a control in the restored layout.
  carried_ = -1;
  layout_.Reset();
  // The empty refusal takes the accepted path, so the reset layout is applied and saved like any
  // other edit.
  Changed("", "The shipped layout is back");
}
