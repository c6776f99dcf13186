#pragma once
#include <string>

#include "core/Component.h"

class Image;

// The music on/off switch. Its two states are stored mixer snapshots of the music bus; the choice
// lives in "MUTE_MUSIC" and is applied again whenever a scene carrying the switch starts, so a
// muted game stays muted across scenes and launches.
class Music_Controller : public Component {
 public:
  static void BindOperations();

  void Start() override;
  // Bound to the switch button: toggles and stores the choice.
  void OnMusic();

  std::string nomar = "Music_Nomar";
  std::string Mute = "Music_Mute";
  int isMute = 0;
  std::string spriteNomar = "switch_on";
  std::string spriteMute = "switch_off";
  Image* musicImage = nullptr;
};
