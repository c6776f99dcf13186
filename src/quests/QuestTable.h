#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The twelve lifetime quests as data: the goal's words, the ten tier targets, which stored
// counters the progress is read from and what a claim pays in. The board is a view of these
// rules over stored values; nothing here touches a widget, so every number the board shows can
// be checked without a scene.
class QuestTable {
 public:
  static constexpr int kQuests = 12;
  static constexpr int kTiers = 10;
  // A quest whose tenth tier has been claimed sits on this tier for good.
  static constexpr std::int32_t kFinishedTier = kTiers + 1;

  enum class Currency { Ball, Gem };

  struct Quest {
    std::string_view prefix;
    std::string_view suffix;
    std::array<std::int32_t, kTiers> targets;
    // The stored counters whose sum is the quest's value (one for most quests; the upgrade
    // quests add the levels of several tracks).
    std::array<std::string_view, 4> keys;
    // The story and wave quests store the next level to play, one past the levels passed.
    bool countsFromNextLevel;
    // Power targets run into the millions, so the goal uses the short k/m/b form.
    bool shortTarget;
    Currency paidIn;
  };

  // Row 0..11 (quest 1 is row 0).
  static const Quest& Row(int row);

  // The target of a tier; a tier outside 1..10 (an absent key reads 0, a finished quest 11)
  // reads the last one, so a finished row shows a full bar against its final goal.
  static std::int32_t Target(int row, std::int32_t tier);
  // What claiming a tier pays: 500 at tier 1 up to 2300 at tier 10.
  static std::int32_t Reward(std::int32_t tier);
  // The progress shown and compared, from the stored value.
  static std::int32_t Progress(int row, std::int32_t value);
  static bool Claimable(std::int32_t progress, std::int32_t target, std::int32_t tier) {
    return progress >= target && tier <= kTiers;
  }
  static bool Finished(std::int32_t tier) { return tier >= kFinishedTier; }

  // The goal line of a tier ("Kill 100 Times", "Highest Power 10k"), replacing `out`'s contents;
  // the caller keeps one buffer per row so a refresh does not allocate.
  static void GoalText(int row, std::int32_t tier, std::string& out);
  // "7/15" while open, "500000 / MAX" once finished.
  static void ProgressText(std::int32_t progress, std::int32_t target, std::int32_t tier, std::string& out);
};
