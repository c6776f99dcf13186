#include "ads/Video_Ads.h"

#include <charconv>
#include <string>

#include "ads/Reward_Video_Ads.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "engine/Engine.h"
#include "services/Log.h"
#include "services/Settings.h"

void Video_Ads::BindOperations() {
  Bindings::Bind<Video_Ads>("Video_Ads", "Load_Video_Ads", &Video_Ads::Load_Video_Ads);
  Bindings::Bind<Video_Ads>("Video_Ads", "Show_Video_Ads", &Video_Ads::Show_Video_Ads);
  Bindings::Bind<Video_Ads>("Video_Ads", "Remove_Video_Ads_Events", &Video_Ads::Remove_Video_Ads_Events);
}

void Video_Ads::Start() { Load_Video_Ads(); }

void Video_Ads::OnDestroy() { Remove_Video_Ads_Events(); }

void Video_Ads::Load_Video_Ads() {
  // The ad before is dropped as it is: an ad nobody holds reports nothing more.
  rewardedAd = std::make_unique<AdObject>(Engine::Get().ads(), AdFormat::Rewarded, Settings::Current().rewardedAdUnit);
  AdObject& ad = *rewardedAd;
  ad.Attach(AdEvent::Loaded, this, [this](AdId s, const AdEventArgs& a) { HandleRewardedAdLoaded(s, a); });
  ad.Attach(AdEvent::FailedToLoad, this, [this](AdId s, const AdEventArgs& a) { HandleRewardedAdFailedToLoad(s, a); });
  ad.Attach(AdEvent::Opening, this, [this](AdId s, const AdEventArgs& a) { HandleRewardedAdOpening(s, a); });
  ad.Attach(AdEvent::FailedToShow, this, [this](AdId s, const AdEventArgs& a) { HandleRewardedAdFailedToShow(s, a); });
  ad.Attach(AdEvent::EarnedReward, this, [this](AdId s, const AdEventArgs& a) { HandleUserEarnedReward(s, a); });
  ad.Attach(AdEvent::Closed, this, [this](AdId s, const AdEventArgs& a) { HandleRewardedAdClosed(s, a); });
  ad.LoadAd(AdRequest::Builder().Build());
}

void Video_Ads::Show_Video_Ads() {
  if (!rewardedAd) return;
  if (rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  // Nothing ready: ask again and let the player press once it is. The pending code stays. The
  // screen that asked says so if it can ("Say_Video_Not_Ready" on this object), or the press
  // would seem to do nothing at all.
  rewardedAd->LoadAd(AdRequest::Builder().Build());
  Component* screen = nullptr;
  if (const Bindings::Op* op = Bindings::FindOn(*gameObject, "Say_Video_Not_Ready", &screen))
    op->thunk(screen, op->member, BindingArg{});
}

void Video_Ads::Remove_Video_Ads_Events() {
  if (!rewardedAd) return;
  rewardedAd->Detach(AdEvent::FailedToLoad, this);
  rewardedAd->Detach(AdEvent::EarnedReward, this);
  rewardedAd->Detach(AdEvent::Loaded, this);
  rewardedAd->Detach(AdEvent::Opening, this);
  rewardedAd->Detach(AdEvent::Closed, this);
  rewardedAd->Detach(AdEvent::FailedToShow, this);
}

void Video_Ads::HandleRewardedAdLoaded(AdId, const AdEventArgs&) { Log::Line("HandleRewardedAdLoaded event received"); }

void Video_Ads::HandleRewardedAdFailedToLoad(AdId, const AdEventArgs& args) {
  Log::Line("HandleRewardedAdFailedToLoad event received with message: " + args.message);
}

void Video_Ads::HandleRewardedAdOpening(AdId, const AdEventArgs&) {
  Log::Line("HandleRewardedAdOpening event received");
}

void Video_Ads::HandleRewardedAdFailedToShow(AdId, const AdEventArgs&) {}

void Video_Ads::HandleUserEarnedReward(AdId, const AdEventArgs& args) {
  reward_Video_Ads_Con = gameObject->GetComponent<Reward_Video_Ads>();
  if (reward_Video_Ads_Con) reward_Video_Ads_Con->Check_Video_Reward();
  // What the service says the reward is worth is only written down: the code decides the payout.
  char amount[32];
  auto [end, ec] = std::to_chars(amount, amount + sizeof amount, args.amount);
  const std::string_view amountText(amount, ec == std::errc() ? static_cast<std::size_t>(end - amount) : 0);
  Log::Line("HandleRewardedAdRewarded event received for " + std::string(amountText) + " " + args.type);
}

void Video_Ads::HandleRewardedAdClosed(AdId, const AdEventArgs&) { Load_Video_Ads(); }
