/*
 * Turns a JSON file of upgrade levels into a LabProfile, refusing anything the game's own limits
 * would not allow. The file loader passes its text to the text parser, which checks each entry
 * against the track table and throws at the first one that fails. The same table drives the check,
 * the list of known tracks in the error and the order of the stored levels.
 */
#include "app/lab/LabProfile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "profile/ProfileKeys.h"
#include "progression/UpgradeRules.h"

const std::vector<LabProfile::Track>& LabProfile::Tracks() {
  // The highest level a track can reach by buying: its cap, or one past the last level offered.
  using R = UpgradeRules;
  // Built once and kept for the whole run, so callers may hold the returned reference and pointers
  // to its entries.
  static const std::vector<Track> tracks = {
      {ProfileKeys::kAttackLevel, 1, R::kRowCap},
      {ProfileKeys::kHpLevel, 1, R::kRowCap},
      {ProfileKeys::kSuperKaiO, 0, R::kKiTop},
      {ProfileKeys::kMasterKaiO, 0, R::kKiTop},
      {ProfileKeys::kGodKaiO, 0, R::kKiTop},
      {ProfileKeys::kSkill1, 1, R::kSkillCap},
      {ProfileKeys::kSkill2, 1, R::kSkillCap},
      {ProfileKeys::kSkill3, 1, R::kSkillCap},
      {ProfileKeys::kArmorLevel, 1, R::kGearCap},
      {ProfileKeys::kBracerLevel, 1, R::kGearCap},
      {ProfileKeys::kBootsLevel, 1, R::kGearCap},
      {ProfileKeys::kEarringLevel, 1, R::kGearCap},
      {ProfileKeys::kWishLevel, 0, R::kWishMax},
      {ProfileKeys::kWishBallLevel, 0, 7},
      {ProfileKeys::kCharacterLevelTransform, 0, R::kFormTop},
  };
  return tracks;
}

LabProfile LabProfile::FromLevelsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the levels file " + path);
  std::stringstream text;
  text << in.rdbuf();
  // The stem drops the folder and the last extension: "runs/strong.json" gives the name "strong",
  // while errors still show the full path.
  return FromLevelsText(std::filesystem::path(path).stem().string(), text.str(), path);
}

LabProfile LabProfile::FromLevelsText(const std::string& name, const std::string& text, const std::string& source) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(source + ": not JSON: " + e.what());
  }
  if (!doc.is_object()) throw std::runtime_error(source + ": expected one JSON object of track levels");
  if (name.empty()) throw std::runtime_error(source + ": a profile needs a name");
  LabProfile p;
  p.name = name;
  for (const auto& [key, value] : doc.items()) {
    const Track* track = nullptr;
    for (const Track& t : Tracks())
      if (t.key == key) track = &t;
    if (!track) {
      std::string known;
      for (const Track& t : Tracks()) known += (known.empty() ? "" : ", ") + std::string(t.key);
      throw std::runtime_error(source + ": \"" + key + "\" is not a track level (the tracks: " + known + ")");
    }
    // Refuses 2.5 and also the string "3"; nothing is rounded or converted.
    if (!value.is_number_integer())
      throw std::runtime_error(source + ": " + key + " must be a whole number, not " + value.dump());
    // Read as 64 bits so the range check sees the real value. Narrowed first, 4294967297 would
    // wrap to 1 and pass as a valid level.
    const auto level = value.get<std::int64_t>();
    if (level < track->lowest || level > track->highest)
      throw std::runtime_error(source + ": " + key + " runs from " + std::to_string(track->lowest) + " to " +
                               std::to_string(track->highest) + ", not " + std::to_string(level));
  }
  // Walking the table instead of the document gives the levels in table order. The narrowing to 32
  // bits is lossless, because the loop above has checked each value against its track's range.
  for (const Track& t : Tracks())
    if (doc.contains(std::string(t.key)))
      p.levels.emplace_back(std::string(t.key), doc[std::string(t.key)].get<std::int32_t>());
  return p;
}
