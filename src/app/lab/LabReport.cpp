/*
 * Formats the lab's results as CSV text and writes such text to disk. The three table builders
 * only build strings from records they are given; WriteFile is the one function that touches the
 * file system. In each builder the header and the row expression list the columns separately, so a
 * column added to one must be added to the other at the same position.
 */
#include "app/lab/LabReport.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "core/Time.h"

namespace {

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  // printf follows the C locale, which the program never changes; a ',' would still break the CSV.
  for (char* p = buf; *p; ++p)
    if (*p == ',') *p = '.';
  return buf;
}

// A missing value becomes an empty cell, since a 0 would read as a measured time or health.
std::string Maybe(const std::optional<double>& v, int decimals) { return v ? Fixed(*v, decimals) : ""; }

// Rounds to the nearest whole number, halves away from zero: 32.5 becomes 33.
std::string Whole(double v) { return std::to_string(std::llround(v)); }

// Profile names come from file names: quote what would split a field.
std::string Field(const std::string& s) {
  // Most names pass through unchanged. Otherwise the field is wrapped in quotes and each inner
  // quote is doubled, so a"b becomes "a""b".
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

const char* LabReport::ModeName(int mode) { return mode == 1 ? "story" : mode == 2 ? "infinity" : "arena"; }

std::string LabReport::LevelsCsv(const std::vector<LabLevel>& levels) {
  std::string out =
      "profile,mode,level,battles,wins,win_rate,median_time_to_win_s,median_health_left,gold,balls,gems,"
      "no_result,power,battles_to_pass,stuck\n";
  for (const LabLevel& l : levels) {
    // A battle count of 0 is still written as a row. The cell for battles to pass stays empty when
    // no such number was recorded, which differs from a pass at the first try, written as 1.
    out += Field(l.profile) + ',' + ModeName(l.mode) + ',' + std::to_string(l.level) + ',' +
           std::to_string(l.battles.size()) + ',' + std::to_string(l.Wins()) + ',' + Fixed(l.WinRate(), 3) + ',' +
           Maybe(l.MedianTimeToWinSeconds(), 1) + ',' + Maybe(l.MedianHealthLeft(), 3) + ',' + Whole(l.MeanGold()) +
           ',' + Whole(l.MeanBalls()) + ',' + Whole(l.MeanGems()) + ',' + std::to_string(l.NoResult()) + ',' +
           std::to_string(l.Power()) + ',' + (l.battlesToPass ? std::to_string(*l.battlesToPass) : "") + ',' +
           (l.stuck ? "1" : "0") + '\n';
  }
  return out;
}

std::string LabReport::BattlesCsv(const std::vector<BattleRecord>& battles) {
  std::string out =
      "profile,mode,level,round,battle,seed,won,finished,time_s,health_left,start_health,gold,balls,gems,power\n";
  for (const BattleRecord& b : battles) {
    const LabBattle::Outcome& o = b.outcome;
    // Time is stored in ticks and converted here; the seed is written in full as an integer,
    // because a rounded one would replay a different battle.
    out += Field(b.profile) + ',' + ModeName(b.mode) + ',' + std::to_string(b.level) + ',' + std::to_string(b.round) +
           ',' + std::to_string(b.index) + ',' + std::to_string(b.seed) + ',' + (o.won ? "1" : "0") + ',' +
           (o.finished ? "1" : "0") + ',' + Fixed(o.ticks * static_cast<double>(Time::kTickSeconds), 2) + ',' +
           std::to_string(o.healthLeft) + ',' + std::to_string(o.startHealth) + ',' + std::to_string(o.gold) + ',' +
           std::to_string(o.balls) + ',' + std::to_string(o.gems) + ',' + std::to_string(o.power) + '\n';
  }
  return out;
}

std::string LabReport::PathCsv(const std::vector<PathStep>& steps) {
  std::string out = "profile,level,battles_before,hours_before";
  // The key columns are named after the first step alone, so every step must carry the same keys
  // in the same order or its values land under the wrong heading. With no steps only the four
  // fixed columns are written.
  if (!steps.empty())
    for (const auto& [key, value] : steps.front().keys) out += ',' + key;
  out += '\n';
  for (const PathStep& s : steps) {
    // Game time goes out in hours: 5400 s becomes 1.500.
    out += Field(s.profile) + ',' + std::to_string(s.level) + ',' + std::to_string(s.battlesBefore) + ',' +
           Fixed(s.secondsBefore / 3600.0, 3);
    for (const auto& [key, value] : s.keys) out += ',' + std::to_string(value);
    out += '\n';
  }
  return out;
}

void LabReport::WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (f) f << text;
  // Closing flushes the buffer, and a failed flush sets the stream's error state. Checking only
  // after it catches a disk that fills up at the last write.
  if (f) f.close();
  if (!f) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}
