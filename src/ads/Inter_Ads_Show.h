#pragma once
#include <memory>

#include "battle/InterstitialRequest.h"
#include "services/AdObject.h"

// The interstitial of one battle, on the orchestrator's object: requested when the battle scene
// starts, shown at most once after the results are stored (the orchestrator draws whether), and
// destroyed from the result screen when it was drawn to show. Its handlers only write log lines.
class Inter_Ads_Show : public InterstitialRequest {
 public:
  void Start() override;

  void RequestInterstitial();
  AdRequest createAdRequest() const;
  void ShowInterstitial() override;
  void DesTroy_In_Ads() override;

  void HandleInterstitialLoaded(AdId sender, const AdEventArgs& args);
  void HandleInterstitialFailedToLoad(AdId sender, const AdEventArgs& args);
  void HandleInterstitialOpened(AdId sender, const AdEventArgs& args);
  void HandleInterstitialClosed(AdId sender, const AdEventArgs& args);
  void HandleInterstitialLeftApplication(AdId sender, const AdEventArgs& args);

  bool IsLoaded() const { return interstitial && interstitial->IsLoaded(); }

  std::unique_ptr<AdObject> interstitial;
};
