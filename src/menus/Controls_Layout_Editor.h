#pragma once
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "ui/ControlLayout.h"

class DragHandle;
class GameObject;
class Text;

// The on-screen controls editor, over a still battle screen. A finger (or the mouse) drags a
// control to a new place; a drop that would put it off the screen or over another control is
// refused, the control goes back and the message says why. Size, opacity, the left-handed
// mirror and reset apply to all controls. Every change that holds is stored at once.
//
// Keyboard and gamepad: the menu focus walks the controls and the editor's buttons; pressing a
// control picks it up, the arrows (or the D-pad) then move it 10 pixels a press, and pressing
// it again (or back) puts it down.
class Controls_Layout_Editor : public Component {
 public:
  static constexpr int kSizeStep = 5, kOpacityStep = 10;
  static constexpr float kNudge = 10;
  static constexpr int kLifted = 1000;  // drawing order of the control in hand

  // `controls` are the scene's control objects in the layout's order, each with a DragHandle.
  // `ring` (an Image) is a halo around the control being dragged: green where it may go, red
  // where not.
  void Setup(ControlLayout layout, std::vector<GameObject*> controls, Text* message, Text* size, Text* opacity,
             Text* hand, GameObject* ring);
  void Update() override;

  // The operations the bar's buttons call (assets/layouts/controls_editor.json).
  static void BindOperations();
  void Size_Step(int delta);
  void Opacity_Step(int delta);
  void Size_Down() { Size_Step(-kSizeStep); }
  void Size_Up() { Size_Step(kSizeStep); }
  void Opacity_Down() { Opacity_Step(-kOpacityStep); }
  void Opacity_Up() { Opacity_Step(kOpacityStep); }
  void Switch_Hand();
  void Reset_Layout();
  void Leave_Editor();     // back to the hub's settings panel
  void Pick(int control);  // a press of a control by the keyboard or gamepad focus

  const ControlLayout& layout() const { return layout_; }

 private:
  void Grabbed(int control);
  void Dropped(int control, DragHandle& handle);
  void Nudge(Vec2 by);
  void Changed(const std::string& refusal, const std::string& done);
  void Say(const std::string& text, bool refusal);
  void ShowValues();

  ControlLayout layout_;
  std::vector<GameObject*> controls_;
  Text* message_ = nullptr;
  Text* size_ = nullptr;
  Text* opacity_ = nullptr;
  Text* hand_ = nullptr;
  GameObject* ring_ = nullptr;
  void Lift(int control, bool up);
  int carried_ = -1;  // picked up by the keyboard or gamepad
  int dragged_ = -1;  // held by a pointer
  Vec2 checkedAt_{-1, -1};
};
