#pragma once
#include <array>
#include <cstdint>
#include <string_view>

class Scene;

// Game actions that a key, a gamepad button or an on-screen button can trigger.
enum class GameAction { Attack, Block, Charge, Skill1, Skill2, Skill3, Pause, Count };

// What a key or a pad button says to a menu: walk the focus, press the focused button, go back.
enum class MenuCommand : std::uint8_t { None, Up, Down, Left, Right, Submit, Back };

const char* GameActionName(GameAction a);
bool GameActionFromName(std::string_view name, GameAction* out);

// The one input map every device feeds: the two virtual axes ("Horizontal", "Vertical", each -1
// to 1) and the game actions. Each source keeps its own axis values; the map reports, per axis,
// the source pushed furthest, so a keyboard and a stick never fight.
class InputMap {
 public:
  enum class Source { Stick, Keyboard, Gamepad, Count };

  float GetAxis(std::string_view name) const;
  float Horizontal() const;
  float Vertical() const;
  void SetAxes(Source source, float horizontal, float vertical);

  // A control bound to an action went down or up. `control` tells physical controls apart (a key
  // code, a pad button): the action is held while any of its controls is, so letting go of a key
  // does not release the same action still held on the pad. Buttons of the active scene bound to
  // the action are pressed and released through the same path a finger takes.
  void SetAction(Scene* scene, GameAction action, bool down, std::uint32_t control = 0);
  bool IsDown(GameAction action) const { return down_[static_cast<int>(action)]; }
  // Lets go of every action at once (focus lost).
  void ReleaseAll(Scene* scene);

  void Reset();

  // While something covers the whole game (an ad on screen), no device reaches it: held actions
  // are let go without clicking, the axes read 0 and new presses are dropped.
  void SetCovered(Scene* scene, bool covered);
  bool covered() const { return covered_; }
  // Menu commands wait here, in order, until the scene's focus takes them; a scene without a
  // focus never reads them, and a scene switch drops what is left.
  void PushMenuCommand(MenuCommand c);
  MenuCommand PopMenuCommand();
  void ClearMenuCommands() { commandCount_ = 0; }

  // A "press a key" prompt: while armed, the next key or pad button pressed is kept here by
  // name instead of reaching the game or the menu, so any control can be bound, even one that
  // does something today.
  void ArmCapture();
  void DisarmCapture() { capture_ = CaptureState::Off; }
  bool capturing() const { return capture_ == CaptureState::Armed; }
  // Offered by the window and the scripts; true when the prompt took it.
  bool OfferCapture(bool pad, std::string_view name);
  // The control the prompt took, once.
  bool TakeCaptured(bool* pad, std::string_view* name);

 private:
  bool covered_ = false;
  enum class CaptureState { Off, Armed, Taken } capture_ = CaptureState::Off;
  bool capturedPad_ = false;
  std::array<char, 48> captured_{};
  std::size_t capturedLength_ = 0;
  static constexpr int kMaxCommands = 8;
  std::array<MenuCommand, kMaxCommands> commands_{};
  int commandCount_ = 0;
  std::array<std::array<float, 2>, static_cast<int>(Source::Count)> axes_{};
  void Publish(Scene* scene, GameAction action, bool down, bool click);
  static constexpr int kMaxHeld = 8;
  std::array<bool, static_cast<int>(GameAction::Count)> down_{};
  std::array<std::array<std::uint32_t, kMaxHeld>, static_cast<int>(GameAction::Count)> held_{};
  std::array<int, static_cast<int>(GameAction::Count)> heldCount_{};
};
