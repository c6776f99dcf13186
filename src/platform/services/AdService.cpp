/*
 * Gives ad events and formats fixed lowercase names as string literals, so callers never free
 * them.
 */
#include "services/AdService.h"

const char* AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded:
      return "loaded";
    case AdEvent::FailedToLoad:
      return "failed_to_load";
    case AdEvent::Opening:
      return "opening";
    case AdEvent::FailedToShow:
      return "failed_to_show";
    case AdEvent::EarnedReward:
      return "earned_reward";
    case AdEvent::Closed:
      return "closed";
    case AdEvent::LeftApplication:
      return "left_application";
    // Count marks the end of the list, so it shares the fallback with out-of-range values.
    case AdEvent::Count:
      break;
  }
  return "?";
}

const char* AdFormatName(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }
