/*
 * Carries out the ad lines of a scenario script and turns ad state into JSON. Run matches the
 * words against its verbs: the setting verbs write into the local provider's options, while dump
 * and expect both read one fresh snapshot from Dump, so they agree on field names and values. Bad
 * usage throws std::invalid_argument, and an expectation that does not hold throws ExpectFailed,
 * which lets a caller tell the two apart.
 */
#include "app/AdsScript.h"

#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "ads/Inter_Ads_Show.h"
#include "ads/Video_Ads.h"
#include "core/Scene.h"
#include "engine/AdOverlay.h"
#include "engine/Engine.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "services/LocalAdProvider.h"

namespace {
// Only the verbs that change something go through here; Dump and Covers accept a run with no local
// provider and report nothing showing.
LocalAdProvider& Local(Engine& engine) {
  LocalAdProvider* local = engine.localAds();
  if (!local) throw std::invalid_argument("this run has no local ad provider");
  return *local;
}

bool OnOff(const std::vector<std::string>& w, const char* usage) {
  if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) throw std::invalid_argument(std::string("usage: ") + usage);
  return w[2] == "on";
}

nlohmann::json RequestJson(const LocalAdProvider::LastRequest& r) {
  nlohmann::json extras = nlohmann::json::object();
  for (auto& [k, v] : r.request.extras) extras[k] = v;
  // Three states: a negative childDirected stays null, 1 becomes true and any other value false.
  nlohmann::json child = nullptr;
  if (r.request.childDirected >= 0) child = r.request.childDirected == 1;
  return {
      {"format", AdFormatName(r.format)},         {"unit", r.unitId},        {"test_devices", r.request.testDevices},
      {"gender", AdGenderName(r.request.gender)}, {"child_directed", child}, {"extras", extras}};
}
}  // namespace

bool AdsScript::Run(Engine& engine, const std::vector<std::string>& w, std::ostream& out) {
  if (w.size() == 2 && w[0] == "dump" && w[1] == "ads") {
    out << nlohmann::json{{"ads", Dump(engine)}}.dump() << '\n';
    return true;
  }
  if (w.size() >= 2 && w[0] == "expect" && w[1] == "ads") {
    if (w.size() != 4) throw std::invalid_argument("usage: expect ads FIELD VALUE");
    const nlohmann::json d = Dump(engine);
    // Dots become slashes to form a JSON pointer, so "loaded.rewarded" looks up
    // "/loaded/rewarded".
    const nlohmann::json::json_pointer at("/" + [&] {
      std::string path = w[2];
      for (char& ch : path)
        if (ch == '.') ch = '/';
      return path;
    }());
    if (!d.contains(at)) throw std::invalid_argument("dump ads has no field \"" + w[2] + "\"");
    const nlohmann::json& v = d[at];
    // Strings are compared without the quotes dump() would add; other values use their JSON text,
    // such as null or true.
    const std::string found = v.is_string() ? v.get<std::string>() : v.dump();
    if (found != w[3]) throw ExpectFailed("expected ads " + w[2] + " = " + w[3] + ", found " + found);
    return true;
  }
  if (w[0] != "ads") return false;
  const std::string what = w.size() > 1 ? w[1] : "";
  if (what == "fill") {
    Local(engine).options().fill = OnOff(w, "ads fill on|off");
  } else if (what == "finish") {
    Local(engine).options().finish = OnOff(w, "ads finish on|off");
  } else if (what == "latency") {
    double s = -1;
    if (w.size() == 3) {
      std::istringstream in(w[2]);
      in.imbue(std::locale::classic());
      in >> s;
      // A failed extraction stores 0, which would pass as a valid latency, so s goes back to -1.
      // The eof test rejects trailing text: "1.5x" reads 1.5 but leaves the x.
      if (in.fail() || !in.eof() || !std::isfinite(s)) s = -1;
    }
    if (s < 0 || s > 600) throw std::invalid_argument("usage: ads latency SECONDS (0 to 600)");
    Local(engine).options().latencySeconds = s;
  } else if (what == "close") {
    if (w.size() != 2) throw std::invalid_argument("usage: ads close");
    if (!engine.adOverlay().Close(engine.scene(), Local(engine))) throw std::invalid_argument("no ad is on screen");
  } else {
    throw std::invalid_argument("usage: ads fill on|off | ads latency SECONDS | ads finish on|off | ads close");
  }
  return true;
}

bool AdsScript::Covers(Engine& engine, const GameObject& object) {
  const LocalAdProvider* local = engine.localAds();
  // The ad card's own objects are exempt, so they still count as visible while the ad is up.
  return local && local->OnScreen() && !engine.adOverlay().IsCard(object);
}

nlohmann::json AdsScript::Dump(Engine& engine) {
  nlohmann::json loaded = nlohmann::json::object();
  if (Scene* s = engine.scene()) {
    // The key exists only if the scene has the component; without it, expecting loaded.rewarded is
    // a usage error rather than false.
    if (const auto* v = s->FindComponent<Video_Ads>()) loaded["rewarded"] = v->rewardedAd && v->rewardedAd->IsLoaded();
    if (const auto* i = s->FindComponent<Inter_Ads_Show>()) loaded["interstitial"] = i->IsLoaded();
  }
  nlohmann::json showing = nullptr;
  nlohmann::json last = nullptr;
  if (const LocalAdProvider* local = engine.localAds()) {
    if (const auto* screen = local->OnScreen()) showing = AdFormatName(screen->format);
    if (const auto* r = local->lastRequest()) last = RequestJson(*r);
  }
  return {{"loaded", loaded},
          {"showing", showing},
          {"last_request", last},
          {"score_Video_Watch", Z_Main_Menu_Ui_Controller::score_Video_Watch}};
}
