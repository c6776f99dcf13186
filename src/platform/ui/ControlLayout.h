#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Math.h"
#include "ui/Widget.h"

// Where the player wants the on-screen battle controls: each control's centre on the 1000 x 600
// canvas, one size and one opacity for all, and which hand holds the buttons. The editor changes
// it one step at a time and the battle lays its controls out from it.
//
// Every step is checked against the two rules the controls live by: each stays whole on the
// screen, and no two touch areas (the rectangles a press lands in) overlap, so a thumb never
// presses a control it cannot see or two at once. A step that would break a rule is refused, the
// layout stays as it was and the refusal says why in words a player reads.
class ControlLayout {
 public:
  struct Control {
    std::string name;     // the object name of the control in the battle
    std::string label;    // what the player calls it in a refusal ("ATK", "the stick")
    Vec2 centre;          // at 100 %
    Vec2 size;            // at 100 %
    bool mirrors = true;  // false: the left-handed switch leaves it where it is
  };
  static constexpr int kMinSize = 75, kMaxSize = 150;
  static constexpr int kMinOpacity = 30, kMaxOpacity = 100;
  static constexpr float kCanvasW = 1000, kCanvasH = 600;

  ControlLayout() = default;
  explicit ControlLayout(std::vector<Control> defaults);

  const std::vector<Control>& controls() const { return defaults_; }
  int Find(const std::string& name) const;  // -1 when no control has that name
  Vec2 Centre(int i) const { return centres_[static_cast<std::size_t>(i)]; }
  Widget::Rect RectOf(int i) const;
  int size() const { return size_; }
  int opacity() const { return opacity_; }
  bool leftHanded() const { return leftHanded_; }
  float Scale() const { return static_cast<float>(size_) / 100.0f; }

  // Empty when every control is on screen and apart; otherwise the first problem, in words.
  std::string Problem() const;
  // What Move would say, without moving anything.
  std::string ProblemIfMoved(int i, Vec2 centre) const;

  // Each returns "" when done, or why it was refused (and the layout is unchanged).
  std::string Move(int i, Vec2 centre);
  // A size change grows or shrinks every control and its distance to a screen corner alike
  // (the corner nearest its shipped place), so a layout that fits at one size keeps its shape at
  // another. The editor steps 5 % at a time: two controls growing towards each other are
  // refused at the first step where they would touch.
  std::string SetSize(int percent);
  std::string SetOpacity(int percent);
  std::string SetLeftHanded(bool left);
  // The shipped layout at 100 % and full opacity, in the hand chosen.
  void Reset();

  nlohmann::json ToJson() const;
  // Reads what ToJson wrote over these defaults. A control missing from the file keeps its
  // default place; an unknown control, a value out of range or a layout that breaks a rule gives
  // nothing and the reason.
  std::optional<ControlLayout> FromJson(const nlohmann::json& j, std::string* error) const;

 private:
  std::string Try(const std::vector<Vec2>& centres, int size, int opacity, bool left);
  std::string ProblemOf(const std::vector<Vec2>& centres, int size) const;
  Widget::Rect RectAt(int i, Vec2 centre, int size) const;
  std::vector<Vec2> Mirrored(const std::vector<Vec2>& centres) const;

  std::vector<Control> defaults_;
  std::vector<Vec2> centres_;
  int size_ = 100;
  int opacity_ = 100;
  bool leftHanded_ = false;
};
