#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "services/AdService.h"

// An advertising service the test drives by hand: it remembers what the game asked of it and
// raises an ad's events only when the test says so, on the test's own thread.
class FakeAdService : public AdService {
 public:
  struct Ad {
    AdFormat format;
    std::string unitId;
    bool loaded = false;
    int loads = 0, shows = 0;
    bool destroyed = false;
    std::array<std::vector<std::pair<const void*, Handler>>, static_cast<int>(AdEvent::Count)> handlers;
  };

  AdId Create(AdFormat format, std::string_view unitId) override {
    const AdId id = next_++;
    ads[id].format = format;
    ads[id].unitId = std::string(unitId);
    return id;
  }
  void Attach(AdId ad, AdEvent e, const void* owner, Handler h) override {
    ads[ad].handlers[static_cast<int>(e)].emplace_back(owner, std::move(h));
  }
  void Detach(AdId ad, AdEvent e, const void* owner) override {
    auto& list = ads[ad].handlers[static_cast<int>(e)];
    for (auto it = list.begin(); it != list.end();) it = it->first == owner ? list.erase(it) : it + 1;
  }
  void Load(AdId ad, const AdRequest&) override {
    ++ads[ad].loads;
    ads[ad].loaded = false;
  }
  bool IsLoaded(AdId ad) const override {
    auto it = ads.find(ad);
    return it != ads.end() && it->second.loaded && !it->second.destroyed;
  }
  void Show(AdId ad) override {
    ++ads[ad].shows;
    ads[ad].loaded = false;
  }
  void Destroy(AdId ad) override {
    ads[ad].destroyed = true;
    for (auto& list : ads[ad].handlers) list.clear();
  }
  void Pump(double) override {}

  // The newest ad the game created, 0 if none.
  AdId Latest() const { return ads.empty() ? 0 : ads.rbegin()->first; }
  // Raises an event of the ad: its attached handlers run now.
  void Fire(AdId ad, AdEvent e, AdEventArgs args = {}) {
    if (e == AdEvent::Loaded) ads[ad].loaded = true;
    auto handlers = ads[ad].handlers[static_cast<int>(e)];
    for (auto& [owner, h] : handlers) h(ad, args);
  }

  std::map<AdId, Ad> ads;

 private:
  AdId next_ = 1;
};
