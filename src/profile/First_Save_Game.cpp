#include "profile/First_Save_Game.h"

#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"

void First_Save_Game::Awake() {
  first_Save_Game = Profile_Store::GetInt(ProfileKeys::kFirstSaveGame);
  if (first_Save_Game > 0) return;  // already set up: spent currency and raised levels stay

  for (const ProfileKeys::KeyInfo& key : ProfileKeys::FirstRunKeys())
    if (key.name != ProfileKeys::kFirstSaveGame) Profile_Store::SetInt(key.name, key.firstRunValue);

  first_Save_Game = 1;
  Profile_Store::SetInt(ProfileKeys::kFirstSaveGame, first_Save_Game);
  Profile_Store::Save();
}
