#pragma once
#include "core/Component.h"

// The interstitial-ad driver as the battle sees it: Inter_Ads_Show derives from this and sits on
// the orchestrator's object. Without one the result step simply asks for no ad.
class InterstitialRequest : public Component {
 public:
  virtual void ShowInterstitial() = 0;
  virtual void DesTroy_In_Ads() = 0;
};
