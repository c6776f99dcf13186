/*
 * Turns levels, factors, rolls and hit stats into health, damage and display text. The functions
 * keep no state, so a result depends on the arguments alone. Scaled health and damage are worked
 * out in 32-bit float and cut to a whole number once, at the end, so regrouping a product or
 * rounding midway can shift a result by one.
 */
#include "fighters/enemies/FoeRules.h"

namespace FoeRules {

std::int32_t EnemyStartHealth(int level, float x) {
  // Whole-number division lifts the rate at multiples of 15: with x = 1, level 14 gives 2 * 50 *
  // 15 = 1500 and level 15 gives 3 * 50 * 16 = 2400.
  const int q = level / 15;
  const float base = static_cast<float>(q + 2) * 50.0f * static_cast<float>(level) + static_cast<float>(q + 2) * 50.0f;
  return static_cast<std::int32_t>(x * base);
}

std::int32_t EnemyCurrentHealth(std::int32_t startHealth, bool elite) { return elite ? 3 * startHealth : startHealth; }

std::int32_t BossHealth(int mode, int level, float x) {
  const int q = level / 15;
  const float L = static_cast<float>(level);
  if (mode == 3) {
    const float h = x * ((static_cast<float>(q + 1) + 1.8f) * 630.0f + static_cast<float>(q + 3) * 310.0f * L);
    return static_cast<std::int32_t>(h);
  }
  // Modes other than 3 share this formula. At x = 1 and level 1 it is 1.3 * (630 + 1000) = 2119.
  const float h =
      (0.3f * x + 1.0f) * (static_cast<float>(q + 3) * 210.0f * L + (static_cast<float>(q) * 500.0f + 1000.0f));
  return static_cast<std::int32_t>(h);
}

bool IsCritical(float critChance, int roll) { return critChance >= static_cast<float>(roll); }

// A critical multiplies before the cut: 1.55 * 33 * 1.3 = 66.495 gives 66, while scaling the
// already cut 42 would give 65.
std::int32_t HitAmount(int kind, bool critical, const FoeHitStats& s) {
  const float pd = static_cast<float>(s.player_Dame);
  switch (kind) {
    case 1:
      return critical ? static_cast<std::int32_t>(s.crit_X_Damage * pd) : s.player_Dame;
    case 2:
      return critical ? static_cast<std::int32_t>(s.crit_X_Damage * pd * s.p_Skill_1_phantram_Damage)
                      : static_cast<std::int32_t>(s.p_Skill_1_phantram_Damage * pd);
    case 3:
      return critical ? static_cast<std::int32_t>(s.crit_X_Damage * pd * s.p_Skill_2_phantram_Damage)
                      : static_cast<std::int32_t>(s.p_Skill_2_phantram_Damage * pd);
    case 4: {
      const float p3 = static_cast<float>(s.player_Skill_3_Dame_Wish_Kaio_Ki);
      return critical ? static_cast<std::int32_t>(s.crit_X_Damage * p3 * s.p_Skill_3_phantram_Damage)
                      : static_cast<std::int32_t>(s.p_Skill_3_phantram_Damage * p3);
    }
    default:
      return 0;
  }
}

std::size_t FormatN0(std::int32_t value, char* out, std::size_t size) {
  char digits[16];
  int n = 0;
  // Work on the magnitude as unsigned so the most negative value has one too.
  std::uint32_t v = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  std::size_t len = 0;
  auto put = [&](char c) {
    // One place stays reserved for the terminator, so text that is too long is cut and the
    // returned length counts only what was stored.
    if (len + 1 < size) out[len++] = c;
  };
  if (value < 0) put('-');
  for (int i = n - 1; i >= 0; --i) {
    put(digits[i]);
    // Digits are stored lowest first, so i is also the number of digits still to come: 2119 gets
    // its comma after the 2, at i = 3.
    if (i > 0 && i % 3 == 0) put(',');
  }
  if (size > 0) out[len] = '\0';
  return len;
}

}  // namespace FoeRules
