#pragma once
#include <string>

#include "core/Component.h"

class Image;

// The sound-effects on/off switch: the music switch's twin on the effects bus and "SOUND_MUSIC".
class Sound_Music_Controller : public Component {
 public:
  static void BindOperations();

  void Start() override;
  void OnMusic();

  std::string nomar_Sound = "Sound_Nomar";
  std::string Mute_Sound = "Sound_Mute";
  int isMute_Sound = 0;
  std::string spriteNomar = "switch_on";
  std::string spriteMute = "switch_off";
  Image* Sound_Image = nullptr;
};
