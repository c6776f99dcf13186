#pragma once
#include <array>
#include <cstdint>

#include "core/Component.h"

class Image;
class Text;

// The hub's settings panel: the player's text size, colours, reduced motion and vibration. Each
// press changes the setting at once (Settings::Change applies and writes it) and the panel shows
// what holds, whoever changed it: it looks at the settings' revision once a tick, which costs a
// comparison while nothing changes.
//
// Its buttons and rows come from the "Settings_Panel" template; the controls editors and the
// progress transfer add their own buttons to the slots the template leaves for them.
class Settings_Panel : public Component {
 public:
  static void BindOperations();

  void Awake() override;
  void Update() override;

  // 100, 125 or 150 per cent; anything else changes nothing.
  void Set_Text_Size(int percent);
  void Switch_Colour_Blind();
  void Switch_Reduced_Motion();
  void Switch_Vibration();

 private:
  void Show_Current();

  std::array<Image*, 3> text_Size_Image{};
  Image* colour_Blind_Image = nullptr;
  Text* colour_Blind_Text = nullptr;
  Image* reduced_Motion_Image = nullptr;
  Text* reduced_Motion_Text = nullptr;
  Image* vibration_Image = nullptr;
  Text* vibration_Text = nullptr;
  std::uint32_t shownRevision_ = 0;
  bool shown_ = false;
};
