#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "services/AdRequest.h"

enum class AdFormat { Rewarded, Interstitial };

// Everything an ad can report. Rewarded ads use the first six, interstitials loaded, load
// failure, opening, closed and leaving the application.
enum class AdEvent { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed, LeftApplication, Count };

const char* AdEventName(AdEvent event);
const char* AdFormatName(AdFormat format);

struct AdEventArgs {
  std::string message;  // load and show failures
  double amount = 0;    // earned reward: what the provider says it is worth
  std::string type;     // earned reward: the provider's name for it
};

using AdId = std::uint32_t;

// The advertising service the game talks to. Handlers always run on the game-loop thread, inside
// Pump: a provider that learns of an event on another thread queues it until the next tick.
class AdService {
 public:
  using Handler = std::function<void(AdId sender, const AdEventArgs& args)>;

  virtual ~AdService() = default;

  virtual AdId Create(AdFormat format, std::string_view unitId) = 0;
  // One handler per (ad, event, owner): attaching again replaces it, detaching an absent one
  // does nothing. Events already queued for a detached handler never reach it.
  virtual void Attach(AdId ad, AdEvent event, const void* owner, Handler handler) = 0;
  virtual void Detach(AdId ad, AdEvent event, const void* owner) = 0;
  virtual void Load(AdId ad, const AdRequest& request) = 0;
  virtual bool IsLoaded(AdId ad) const = 0;
  virtual void Show(AdId ad) = 0;
  // Releases the ad: it reports nothing more and leaves the screen if it was on it.
  virtual void Destroy(AdId ad) = 0;

  // The engine calls this once per logic tick, before anything else of the tick, with the tick
  // clock in seconds (a provider that keeps its own time ignores it).
  virtual void Pump(double tickSeconds) = 0;
};
