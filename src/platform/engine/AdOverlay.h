#pragma once
#include <cstdint>

#include "core/GameObject.h"
#include "services/AdService.h"

class AudioModel;
class InputMap;
class LocalAdProvider;
class Resources;
class Scene;

// Puts the local ad provider's card over whatever scene runs while an ad is on screen: a
// full-screen backdrop that swallows every touch, the advertised feature, the countdown and the
// close button. Keys, pad and stick are cut off and the music dips for as long as it is up. The
// card is an object of the running scene, so a scene switch takes it along and the next tick
// puts it over the new scene.
class AdOverlay {
 public:
  static constexpr const char* kCardTemplate = "Ad_Card";
  static constexpr const char* kCloseButton = "Close_Ad_Button";
  static constexpr float kMusicDuckDb = -18.0f;

  // Called by the engine at the start of each tick, after the provider's events, and again at
  // its end, so an ad shown during the tick is covered before the frame is drawn.
  void Sync(Scene* scene, LocalAdProvider& ads, InputMap& input, AudioModel& audio, Resources& resources);
  // The player closes the card (its close button, or a script).
  bool Close(Scene* scene, LocalAdProvider& ads);

  // Whether the object is the card or part of it (the one thing a player can touch while an ad
  // is on screen).
  bool IsCard(const GameObject& object) const;
  bool up() const { return up_; }

 private:
  GameObject* Card(Scene* scene) const;
  GameObject* Build(Scene& scene, LocalAdProvider& ads, Resources& resources, AdId ad);
  void DropCard(Scene* scene);

  bool up_ = false;
  Scene* scene_ = nullptr;
  ObjectHandle card_;
  AdId shownAd_ = 0;
  int shownSeconds_ = -2;  // what the countdown text says now; -1 once the reward is in
};
