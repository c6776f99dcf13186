#include "services/Settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
Settings& Stored() {
  static Settings current;
  return current;
}

bool IsWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }
}  // namespace

const Settings& Settings::Current() { return Stored(); }
void Settings::SetCurrent(const Settings& settings) { Stored() = settings; }

std::string Settings::PathBesideProfile(const std::string& profilePath) {
  std::filesystem::path p(profilePath);
  p.replace_extension();
  return p.string() + ".settings.json";
}

std::optional<Settings> Settings::LoadFile(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Settings{};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

std::optional<Settings> Settings::Parse(const std::string& text, const std::string& origin, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Settings> {
    if (error) *error = origin + ": " + why;
    return std::nullopt;
  };
  // Comments are allowed, as in the content files, so a tester can say why a value is set.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (j.is_discarded()) return fail("is not valid JSON");
  if (!j.is_object()) return fail("must be a JSON object of settings");

  Settings s;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    auto textValue = [&](std::string* out, bool webAddress) -> bool {
      if (!v.is_string() || v.get<std::string>().empty()) return false;
      if (webAddress && !IsWebAddress(v.get<std::string>())) return false;
      *out = v.get<std::string>();
      return true;
    };
    auto seconds = [&](double* out, double min, double max) -> bool {
      if (!v.is_number()) return false;
      const double d = v.get<double>();
      if (!(d >= min && d <= max)) return false;
      *out = d;
      return true;
    };
    if (key == "rewarded_ad_unit") {
      if (!textValue(&s.rewardedAdUnit, false)) return fail("\"rewarded_ad_unit\" must be a non-empty text");
    } else if (key == "interstitial_ad_unit") {
      if (!textValue(&s.interstitialAdUnit, false)) return fail("\"interstitial_ad_unit\" must be a non-empty text");
    } else if (key == "store_page_url") {
      if (!textValue(&s.storePageUrl, true)) return fail("\"store_page_url\" must be an http:// or https:// address");
    } else if (key == "social_page_url") {
      if (!textValue(&s.socialPageUrl, true)) return fail("\"social_page_url\" must be an http:// or https:// address");
    } else if (key == "ad_fill") {
      if (!v.is_boolean()) return fail("\"ad_fill\" must be true or false");
      s.adFill = v.get<bool>();
    } else if (key == "ad_latency_seconds") {
      if (!seconds(&s.adLatencySeconds, 0, 600)) return fail("\"ad_latency_seconds\" must be a number from 0 to 600");
    } else if (key == "ad_video_seconds") {
      if (!seconds(&s.adVideoSeconds, 0.5, 600)) return fail("\"ad_video_seconds\" must be a number from 0.5 to 600");
    } else {
      return fail("unknown setting \"" + key + "\"");
    }
  }
  return s;
}
