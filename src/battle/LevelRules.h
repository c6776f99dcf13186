#pragma once
#include <cstddef>
#include <cstdint>

// The numbers a level number turns into: chapter and stage, the chapter's roster slots, health
// factor and background, the per-level enemy damage and drop values, which levels end with a boss
// and which boss, and the arena fight's rewards. Every formula is evaluated in 32-bit float in the
// written order and truncated toward zero, so results match the tuning tables to the unit.
class LevelRules {
 public:
  static constexpr int kLevelsPerChapter = 15;
  static constexpr int kStoryLevels = 120;
  static constexpr int kArenaLevels = 48;

  static int Chapter(int level) { return (level - 1) / kLevelsPerChapter + 1; }
  static int Stage(int level) { return (level - 1) % kLevelsPerChapter + 1; }
  static bool InLadder(int level) { return level >= 1 && level <= kStoryLevels; }
  static bool IsChapterEnd(int level) { return InLadder(level) && Stage(level) == kLevelsPerChapter; }

  // Writes `prefix` C "-" S (e.g. "Lv: 2-2") into `out`, NUL-terminated; returns the length.
  // A fixed buffer keeps label changes during a run off the heap.
  static std::size_t FormatLevel(char* out, std::size_t size, const char* prefix, int level);

  // Which entries of the three template-name arrays a chapter fields, slot by slot. Chapters 5 to
  // 8 draw some of them, so two battles of one level may meet different fighters.
  struct Roster {
    int slot1_1 = 0;  // index into the first name array
    int slot1_2 = 0;  // index into the first name array
    int slot2 = 0;    // index into the second
    int slot3 = 0;    // index into the third
  };
  // Draws in slot order. Chapter must be 1 to 8.
  static Roster ChapterRoster(int chapter);
  // Health factor of ordinary enemies in a chapter (1 to 8).
  static float HealthFactor(int chapter);

  // Enemy damage and coin values of a ladder level; false outside 1 to 120.
  struct PerLevel {
    std::int32_t enemy_Dame = 0;
    std::int32_t gold_Per_Enemy = 0;
    int ballFrom = 0;  // balls per coin are drawn from [ballFrom, ballToExclusive)
    int ballToExclusive = 0;
  };
  static bool ValuesFor(int level, PerLevel* out);

  // Boss levels: 3 <= L <= 120 with L mod 5 equal to 3 or 0 (48 of them).
  static bool IsBossLevel(int level);
  // The boss-name entry of a boss level: 3 -> 0, 5 -> 1, 8 -> 2, ..., 120 -> 47.
  static int BossIndex(int level);

  struct Arena {
    std::int32_t gold_Per_Boss_Arena = 0;
    std::int32_t ball_Per_Boss_Arena = 0;
    std::int32_t gem_Per_Boss_Arena = 0;
    std::int32_t Boss_Dame = 0;
  };
  static Arena ArenaValues(int arenaLevel);
};
