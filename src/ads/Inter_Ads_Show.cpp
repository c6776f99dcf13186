/*
 * Builds a fresh interstitial AdObject from the engine's ad service and the ad unit in Settings,
 * attaches five handlers and only then asks it to load, so an event raised by the load already
 * finds its listener. The object stays in interstitial until another request replaces it. Showing
 * and destroying both act on that one object and do nothing when there is none.
 */
#include "ads/Inter_Ads_Show.h"

#include <string>

#include "engine/Engine.h"
#include "services/Log.h"
#include "services/Settings.h"

void Inter_Ads_Show::Start() { RequestInterstitial(); }

void Inter_Ads_Show::RequestInterstitial() {
  interstitial =
      std::make_unique<AdObject>(Engine::Get().ads(), AdFormat::Interstitial, Settings::Current().interstitialAdUnit);
  AdObject& ad = *interstitial;
  // Here this is given twice: as the owner under which a listener can later be detached, as
  // Video_Ads does, and captured for the call itself.
  ad.Attach(AdEvent::Loaded, this, [this](AdId s, const AdEventArgs& a) { HandleInterstitialLoaded(s, a); });
  ad.Attach(AdEvent::FailedToLoad, this,
            [this](AdId s, const AdEventArgs& a) { HandleInterstitialFailedToLoad(s, a); });
  ad.Attach(AdEvent::Opening, this, [this](AdId s, const AdEventArgs& a) { HandleInterstitialOpened(s, a); });
  ad.Attach(AdEvent::Closed, this, [this](AdId s, const AdEventArgs& a) { HandleInterstitialClosed(s, a); });
  ad.Attach(AdEvent::LeftApplication, this,
            [this](AdId s, const AdEventArgs& a) { HandleInterstitialLeftApplication(s, a); });
  ad.LoadAd(createAdRequest());
}

AdRequest Inter_Ads_Show::createAdRequest() const {
  return AdRequest::Builder()
      .AddTestDevice("SIMULATOR")
      .SetGender(AdRequest::Gender::Male)
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

void Inter_Ads_Show::ShowInterstitial() {
  // Not ready at the end of the battle: this battle goes without, and nothing asks again.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

// The AdObject stays held after Destroy, with id 0 and not loaded, so a later ShowInterstitial
// does nothing until a new request.
void Inter_Ads_Show::DesTroy_In_Ads() {
  if (interstitial) interstitial->Destroy();
}

void Inter_Ads_Show::HandleInterstitialLoaded(AdId, const AdEventArgs&) {
  Log::Line("HandleInterstitialLoaded event received.");
}

void Inter_Ads_Show::HandleInterstitialFailedToLoad(AdId, const AdEventArgs& args) {
  Log::Line("HandleInterstitialFailedToLoad event received with message: " + args.message);
}

void Inter_Ads_Show::HandleInterstitialOpened(AdId, const AdEventArgs&) {
  Log::Line("HandleInterstitialOpened event received");
}

void Inter_Ads_Show::HandleInterstitialClosed(AdId, const AdEventArgs&) {
  Log::Line("HandleInterstitialClosed event received");
}

void Inter_Ads_Show::HandleInterstitialLeftApplication(AdId, const AdEventArgs&) {
  Log::Line("HandleInterstitialLeftApplication event received");
}
