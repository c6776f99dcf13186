/*
 * Restores the sound switch from the profile at start and flips it on each press, keeping the
 * mixer, the picture, the field and the "SOUND_MUSIC" key in step.
 */
#include "menus/Sound_Music_Controller.h"

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "menus/MixerSwitch.h"
#include "profile/Profile_Store.h"
#include "ui/Image.h"

void Sound_Music_Controller::BindOperations() {
  Bindings::Bind<Sound_Music_Controller>("Sound_Music_Controller", "OnMusic", &Sound_Music_Controller::OnMusic);
}

void Sound_Music_Controller::Start() {
  if (!Sound_Image) Sound_Image = gameObject->GetComponent<Image>();
  isMute_Sound = Profile_Store::GetInt("SOUND_MUSIC");
  // 0 means on and 1 means muted; with another stored value nothing is applied, and a press leaves
  // it as it is.
  if (isMute_Sound == 0) MixerSwitch::Apply(nomar_Sound, Sound_Image, spriteNomar);
  if (isMute_Sound == 1) MixerSwitch::Apply(Mute_Sound, Sound_Image, spriteMute);
}

void Sound_Music_Controller::OnMusic() {
  if (isMute_Sound == 1) {
    MixerSwitch::Apply(nomar_Sound, Sound_Image, spriteNomar);
    isMute_Sound = 0;
    Profile_Store::SetInt("SOUND_MUSIC", 0);
  } else if (isMute_Sound == 0) {
    MixerSwitch::Apply(Mute_Sound, Sound_Image, spriteMute);
    isMute_Sound = 1;
    Profile_Store::SetInt("SOUND_MUSIC", 1);
  }
  Profile_Store::Save();
}
