#pragma once
#include <string_view>

#include "services/AdService.h"

// One ad of the service as the game holds it (a rewarded video or an interstitial). Dropping the
// object releases the ad, so an ad the game no longer holds reports nothing more.
class AdObject {
 public:
  AdObject(AdService& service, AdFormat format, std::string_view unitId)
      : service_(&service), id_(service.Create(format, unitId)) {}
  ~AdObject() { Destroy(); }
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  AdId id() const { return id_; }
  void Attach(AdEvent event, const void* owner, AdService::Handler handler) {
    if (id_) service_->Attach(id_, event, owner, std::move(handler));
  }
  void Detach(AdEvent event, const void* owner) {
    if (id_) service_->Detach(id_, event, owner);
  }
  void LoadAd(const AdRequest& request) {
    if (id_) service_->Load(id_, request);
  }
  bool IsLoaded() const { return id_ && service_->IsLoaded(id_); }
  void Show() {
    if (id_) service_->Show(id_);
  }
  void Destroy() {
    if (id_) service_->Destroy(id_);
    id_ = 0;
  }

 private:
  AdService* service_;
  AdId id_;
};
