// The tuning tables were balanced on 32-bit float arithmetic with every step rounded; a fused
// multiply-add would change some results by one unit, so contraction stays off here.
#pragma GCC optimize("fp-contract=off")

#include "battle/LevelRules.h"

#include <cstdio>
#include <stdexcept>

#include "services/Random.h"

// The result is the length snprintf wanted to write, so a value of `size` or more means the label
// was cut short. A formatting error counts as length 0.
std::size_t LevelRules::FormatLevel(char* out, std::size_t size, const char* prefix, int level) {
  const int n = std::snprintf(out, size, "%s%d-%d", prefix, Chapter(level), Stage(level));
  return n < 0 ? 0 : static_cast<std::size_t>(n);
}

// Chapters 1 to 4 are fixed and take nothing from the random generator. In the later ones each
// draw is its own statement, which fixes the order in which random numbers are consumed.
LevelRules::Roster LevelRules::ChapterRoster(int chapter) {
  Roster r;
  switch (chapter) {
    case 1:
      r = {0, 1, 0, 0};
      break;
    case 2:
      r = {2, 3, 1, 1};
      break;
    case 3:
      r = {4, 5, 2, 2};
      break;
    case 4:
      r = {6, 7, 3, 3};
      break;
    case 5:
      r.slot1_1 = 8;
      r.slot1_2 = Random::Int(9, 10);
      r.slot2 = Random::Int(4, 5);
      r.slot3 = 4;
      break;
    case 6:
      r.slot1_1 = 11;
      r.slot1_2 = Random::Int(12, 13);
      r.slot2 = Random::Int(6, 7);
      r.slot3 = 5;
      break;
    case 7:
      r.slot1_1 = Random::Int(14, 15);
      r.slot1_2 = Random::Int(16, 17);
      r.slot2 = Random::Int(8, 9);
      r.slot3 = 6;
      break;
    case 8:
      r.slot1_1 = 18;
      r.slot1_2 = Random::Int(19, 20);
      r.slot2 = Random::Int(10, 11);
      r.slot3 = 7;
      break;
    default:
      throw std::out_of_range("chapters run from 1 to 8");
  }
  return r;
}

float LevelRules::HealthFactor(int chapter) {
  static constexpr float kFactor[8] = {1.0f, 1.5f, 2.2f, 3.0f, 3.8f, 4.6f, 5.5f, 6.5f};
  // Must come before the lookup, since chapter - 1 indexes the table directly.
  if (chapter < 1 || chapter > 8) throw std::out_of_range("chapters run from 1 to 8");
  return kFactor[chapter - 1];
}

bool LevelRules::ValuesFor(int level, PerLevel* out) {
  // On false `out` is left untouched. The test also keeps the row index within 0 to 7: level 120
  // is chapter 8, row 7.
  if (!InLadder(level)) return false;
  struct Row {
    int damagePerLevel;  // integer factor of L in the damage
    float damageBase;
    float goldPerLevel;
    float goldBase;
    int ballFrom, ballTo;
  };
  static constexpr Row kRows[8] = {
      {7, 10, 2.0f, 60, 10, 20},     {8, 40, 2.4f, 100, 12, 21},    {9, 100, 2.8f, 140, 14, 23},
      {10, 200, 3.2f, 200, 16, 25},  {11, 400, 3.6f, 300, 18, 27},  {12, 700, 4.0f, 400, 20, 30},
      {13, 1000, 4.4f, 550, 22, 32}, {14, 1500, 4.8f, 700, 24, 35},
  };
  const Row& row = kRows[Chapter(level) - 1];
  const float L = static_cast<float>(level);
  const float m = 1.0f + 0.06f * L;
  // The level multiplier m scales only the per-level part of the damage, while for gold it scales
  // the base too. Level 1 has m = 1.06: damage 1.06 * 7 + 10 = 17.42 becomes 17, gold (2 + 60) *
  // 1.06 = 65.72 becomes 65.
  const float damage = m * static_cast<float>(row.damagePerLevel * level) + row.damageBase;
  const float gold = (row.goldPerLevel * L + row.goldBase) * m;
  out->enemy_Dame = static_cast<std::int32_t>(damage);
  out->gold_Per_Enemy = static_cast<std::int32_t>(gold);
  out->ballFrom = row.ballFrom;
  out->ballToExclusive = row.ballTo;
  return true;
}

bool LevelRules::IsBossLevel(int level) {
  // The lower bound matters because 0 % 5 is also 0, so level 0 would otherwise pass as a boss
  // level.
  return level >= 3 && level <= kStoryLevels && (level % 5 == 3 || level % 5 == 0);
}

// Every block of five levels holds two bosses. Subtracting 1 keeps a block's last level with its
// own block: 8 gives 2 * 1 + 0 = 2 and 10 gives 2 * 1 + 1 = 3. Call it only for boss levels, as
// level 4 would also yield 1.
int LevelRules::BossIndex(int level) { return 2 * ((level - 1) / 5) + (level % 5 == 3 ? 0 : 1); }

// Gold and damage grow with the square of the level, balls and gems in a straight line. Level 5
// pays 2625 gold, 125 balls and 250 gems, with a boss damage of 1200. The level is not
// range-checked here.
LevelRules::Arena LevelRules::ArenaValues(int arenaLevel) {
  const float a = static_cast<float>(arenaLevel);
  Arena v;
  v.gold_Per_Boss_Arena = static_cast<std::int32_t>((a * 0.3f + 1.0f) * static_cast<float>(70 * arenaLevel + 700));
  v.ball_Per_Boss_Arena = static_cast<std::int32_t>(a * 0.5f * 10.0f + 100.0f);
  v.gem_Per_Boss_Arena = static_cast<std::int32_t>(a * 0.5f * 20.0f + 200.0f);
  v.Boss_Dame = static_cast<std::int32_t>((a * 0.4f + 1.0f) * a * 40.0f * 2.0f);
  return v;
}
