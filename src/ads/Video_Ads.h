#pragma once
#include <memory>

#include "core/Component.h"
#include "services/AdObject.h"

class Reward_Video_Ads;

// The rewarded-video driver, on the same object as the screens it serves (the hub in "Menu", the
// boost panel in the select scenes). A requester writes its reward code into the hub's
// score_Video_Watch and calls Show_Video_Ads; when the service says the player earned the reward,
// the dispatcher beside this driver pays by that code. After every closed video a fresh ad is
// loaded, so the next one is usually ready when the player asks.
class Video_Ads : public Component {
 public:
  static void BindOperations();

  void Start() override;
  void OnDestroy() override;

  void Load_Video_Ads();
  // Shows the video if one is ready; otherwise asks for a new load and shows nothing.
  void Show_Video_Ads();
  void Remove_Video_Ads_Events();

  void HandleRewardedAdLoaded(AdId sender, const AdEventArgs& args);
  void HandleRewardedAdFailedToLoad(AdId sender, const AdEventArgs& args);
  void HandleRewardedAdOpening(AdId sender, const AdEventArgs& args);
  void HandleRewardedAdFailedToShow(AdId sender, const AdEventArgs& args);
  void HandleUserEarnedReward(AdId sender, const AdEventArgs& args);
  void HandleRewardedAdClosed(AdId sender, const AdEventArgs& args);

  std::unique_ptr<AdObject> rewardedAd;
  Reward_Video_Ads* reward_Video_Ads_Con = nullptr;
};
