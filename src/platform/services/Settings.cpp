/*
 * Turns the settings file into a Settings value and back, and holds the one in force for this run.
 * LoadFile reads the bytes and passes them to Parse, which fills the fields key by key and keeps
 * the whole object in `file`; ToText starts from that object when saving. Loading does not touch
 * the current settings: a caller hands them to SetCurrent, or to Change, which also saves them.
 */
#include "services/Settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/SettingsFile.h"

namespace {
Settings& Stored() {
  static Settings current;
  return current;
}
std::uint32_t g_revision = 0;

bool IsWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

const char* PaletteName(Settings::Palette p) {
  return p == Settings::Palette::ColourBlind ? "colour_blind" : "standard";
}
}  // namespace

const Settings& Settings::Current() { return Stored(); }
void Settings::SetCurrent(const Settings& settings) {
  Stored() = settings;
  // Moves even when the new settings equal the old ones, since nothing is compared here.
  ++g_revision;
}
std::uint32_t Settings::Revision() { return g_revision; }

bool Settings::Change(const Settings& settings) {
  SetCurrent(settings);
  return SettingsFile::Save(settings);
}

std::string Settings::PathBesideProfile(const std::string& profilePath) {
  std::filesystem::path p(profilePath);
  // Only the last extension goes: "a.b.db" becomes "a.b.settings.json".
  p.replace_extension();
  return p.string() + ".settings.json";
}

Settings::Loaded Settings::LoadFile(const std::string& path) {
  std::error_code ec;
  // Absent needs a clear "no such file". If the lookup itself fails, the open below is still
  // tried, and its failure is reported as Unusable.
  if (!std::filesystem::exists(path, ec) && !ec) return Loaded{};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file passes this test, because copying nothing sets the fail bit on `text` and not on
  // `in`; Parse then rejects the empty text as invalid JSON.
  if (!in || in.bad()) {
    Loaded l;
    l.source = Source::Unusable;
    l.problems.push_back(path + ": cannot be read; every setting keeps its default");
    return l;
  }
  return Parse(text.str(), path);
}

Settings::Loaded Settings::Parse(const std::string& text, const std::string& origin) {
  Loaded l;
  Settings& s = l.settings;
  auto problem = [&](const std::string& why) { l.problems.push_back(origin + ": " + why); };
  // Comments are allowed, as in the content files, so a tester can say why a value is set.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (j.is_discarded() || !j.is_object()) {
    l.source = Source::Unusable;
    problem(j.is_discarded() ? "is not valid JSON; every setting keeps its default"
                             : "must be a JSON object of settings; every setting keeps its default");
    return l;
  }
  // The text has already parsed with comments ignored, so a failure with them refused can only
  // mean that it contains some.
  const bool commented = nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/false).is_discarded();
  l.source = commented ? Source::Commented : Source::Good;
  // Taken before the keys are checked, so unknown keys and refused developer values also survive a
  // save.
  s.file = j;

  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    auto wrong = [&](const char* what) { problem("\"" + key + "\" must be " + what + "; it keeps its default"); };
    auto textValue = [&](std::string* out, bool webAddress) {
      if (v.is_string() && !v.get<std::string>().empty() && (!webAddress || IsWebAddress(v.get<std::string>())))
        *out = v.get<std::string>();
      else
        wrong(webAddress ? "an http:// or https:// address" : "a non-empty text");
    };
    auto number = [&](double* out, double min, double max, const char* what) {
      // The type is tested first because get<double> throws on a text. Both bounds are allowed: a
      // limit of 600 takes 600 and refuses 600.5.
      if (v.is_number() && v.get<double>() >= min && v.get<double>() <= max)
        *out = v.get<double>();
      else
        wrong(what);
    };
    auto flag = [&](bool* out) {
      if (v.is_boolean())
        *out = v.get<bool>();
      else
        wrong("true or false");
    };
    if (key == "rewarded_ad_unit") {
      textValue(&s.rewardedAdUnit, false);
    } else if (key == "interstitial_ad_unit") {
      textValue(&s.interstitialAdUnit, false);
    } else if (key == "store_page_url") {
      textValue(&s.storePageUrl, true);
    } else if (key == "social_page_url") {
      textValue(&s.socialPageUrl, true);
    } else if (key == "ad_fill") {
      flag(&s.adFill);
    } else if (key == "ad_latency_seconds") {
      number(&s.adLatencySeconds, 0, 600, "a number from 0 to 600");
    } else if (key == "ad_video_seconds") {
      number(&s.adVideoSeconds, 0.5, 600, "a number from 0.5 to 600");
    } else if (key == "text_size") {
      // Only integers count here: 125 is taken, while 125.0 is a floating-point number in JSON
      // terms and is refused.
      if (v.is_number_integer() &&
          std::find(std::begin(kTextSizes), std::end(kTextSizes), v.get<int>()) != std::end(kTextSizes))
        s.textSize = v.get<int>();
      else
        wrong("100, 125 or 150");
    } else if (key == "palette") {
      // Comparing a value that is not a text with a text is simply false, so a number ends in the
      // last branch without throwing.
      if (v == "standard")
        s.palette = Palette::Standard;
      else if (v == "colour_blind")
        s.palette = Palette::ColourBlind;
      else
        wrong("\"standard\" or \"colour_blind\"");
    } else if (key == "reduced_motion") {
      flag(&s.reducedMotion);
    } else if (key == "vibration") {
      flag(&s.vibration);
    } else if (key == "controls") {
      s.controls = v;
    } else if (key == "bindings") {
      s.bindings = v;
    } else {
      // Kept and written back: it may be a newer build's, and it is the tester's to remove.
      problem("unknown setting \"" + key + "\" is ignored");
    }
  }
  return l;
}

std::string Settings::ToText() const {
  // Works on a copy, so saving leaves `file` as loaded. A player's key that was refused on loading
  // is overwritten below with the value now in its field.
  nlohmann::json out = file.is_object() ? file : nlohmann::json::object();
  out["text_size"] = textSize;
  out["palette"] = PaletteName(palette);
  out["reduced_motion"] = reducedMotion;
  out["vibration"] = vibration;
  // Null means there is no layout, so the key is removed and a later load finds none, as before.
  if (controls.is_null())
    out.erase("controls");
  else
    out["controls"] = controls;
  if (bindings.is_null())
    out.erase("bindings");
  else
    out["bindings"] = bindings;
  return out.dump(2) + "\n";
}
