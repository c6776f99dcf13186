#pragma once
#include <cstdint>

#include "core/Component.h"

// Fills a brand-new profile with its starting values, once per install. It must sit on an object
// of the scene shown at launch, so that it runs before anything else reads the profile.
//
// Every starting value is written unconditionally and the marker goes last, all in one save: if
// the app dies before the save, the marker is not stored and the next launch simply repeats the
// whole thing with the same result.
class First_Save_Game : public Component {
 public:
  void Awake() override;

  // "FIRST_SAVE_GAME" as read at creation; 1 once the starting values are written.
  std::int32_t first_Save_Game = 0;
};
