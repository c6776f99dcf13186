#include "profile/First_Save_Game.h"

#include <string>

#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"
#include "services/Log.h"

void First_Save_Game::Awake() {
  first_Save_Game = Profile_Store::GetInt(ProfileKeys::kFirstSaveGame);
  if (first_Save_Game > 0) return;  // already set up: spent currency and raised levels stay

  // No marker, yet the profile holds other keys: the marker itself went bad (text where a
  // number belongs, a stray 0). Everything below is overwritten, so a copy goes aside first; with
  // no room for a copy the profile is left as it is rather than lost.
  const bool holdsOthers = Profile_Store::StoredKeys() > (Profile_Store::HasKey(ProfileKeys::kFirstSaveGame) ? 1u : 0u);
  if (holdsOthers) {
    std::string why;
    if (!Profile_Store::KeepCopyBeforeReset(&why)) {
      Log::Line("profile: the first-run values were not written, because no copy of the profile could be kept (" + why +
                ")");
      return;
    }
  }

  for (const ProfileKeys::KeyInfo& key : ProfileKeys::FirstRunKeys())
    if (key.name != ProfileKeys::kFirstSaveGame) Profile_Store::SetInt(key.name, key.firstRunValue);

  first_Save_Game = 1;
  Profile_Store::SetInt(ProfileKeys::kFirstSaveGame, first_Save_Game);
  Profile_Store::Save();
}
