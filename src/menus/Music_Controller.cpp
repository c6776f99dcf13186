/*
 * Keeps four things in step: isMute, the stored value, the mixer snapshot and the picture. Start
 * brings them in line with the profile, and OnMusic flips them together and saves at once.
 */
#include "menus/Music_Controller.h"

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "menus/MixerSwitch.h"
#include "profile/Profile_Store.h"
#include "ui/Image.h"

void Music_Controller::BindOperations() {
  Bindings::Bind<Music_Controller>("Music_Controller", "OnMusic", &Music_Controller::OnMusic);
}

void Music_Controller::Start() {
  if (!musicImage) musicImage = gameObject->GetComponent<Image>();
  isMute = Profile_Store::GetInt("MUTE_MUSIC");
  // Unmuted is applied too, so mixer and picture follow the stored choice whatever they showed
  // before.
  if (isMute == 0) MixerSwitch::Apply(nomar, musicImage, spriteNomar);
  if (isMute == 1) MixerSwitch::Apply(Mute, musicImage, spriteMute);
}

void Music_Controller::OnMusic() {
  if (isMute == 1) {
    MixerSwitch::Apply(nomar, musicImage, spriteNomar);
    isMute = 0;
    Profile_Store::SetInt("MUTE_MUSIC", 0);
  } else if (isMute == 0) {
    MixerSwitch::Apply(Mute, musicImage, spriteMute);
    isMute = 1;
    Profile_Store::SetInt("MUTE_MUSIC", 1);
  }
  Profile_Store::Save();
}
