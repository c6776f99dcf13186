/*
 * Holds the fighter's arithmetic as stateless functions: the same input gives the same result, and
 * nothing here touches the scene.
 */
#include "fighters/player/PlayerNumbers.h"

#include <cstdio>

namespace PlayerNumbers {

// Level 8 gives (40 + 60) / 100 = 1.0, the full attack.
float Skill1Factor(int level) { return static_cast<float>(5 * level + 60) / 100.0f; }
float Skill2Factor(int level) { return static_cast<float>(40 * level + 800) / 1500.0f; }
float Skill3Factor(int level) { return static_cast<float>(80 * level + 1500) / 2100.0f; }

void KaioMultipliers(int superLevel, int masterLevel, int godLevel, int& superX, int& masterX, int& godX) {
  static constexpr int kMaster[4] = {6, 7, 8, 10};
  static constexpr int kGod[4] = {12, 14, 17, 20};
  if (superLevel >= 1 && superLevel <= 4) superX = superLevel + 1;
  if (masterLevel >= 1 && masterLevel <= 4) masterX = kMaster[masterLevel - 1];
  if (godLevel >= 1 && godLevel <= 4) godX = kGod[godLevel - 1];
}

// A charge speed of 50 percent gives 0.5 * 0.4 + 0.8 = 1.0 energy a frame.
float ChargePerFrame(float chargeSpeedPercent) { return chargeSpeedPercent / 100.0f * 0.4f + 0.8f; }

int BlockCost(int kind) { return (kind == 3 || kind == 5) ? 20 : 5; }

float KnockBackSpeed(int kind) {
  switch (kind) {
    case 3:
      return 7.0f;
    case 4:
      return 2.5f;
    case 5:
      return 20.0f;
    default:
      return 0.0f;
  }
}

void GroupedText(std::int32_t value, char* out, std::size_t size) {
  char digits[16];
  const bool negative = value < 0;
  // Work on the magnitude as 64 bits so the lowest int still prints.
  long long mag = value;
  if (negative) mag = -mag;
  const int n = std::snprintf(digits, sizeof digits, "%lld", mag);
  std::size_t o = 0;
  // Keeps one place free for the terminator, so a small buffer cuts the text short: 1300 in 4
  // bytes becomes "1,3".
  auto put = [&](char c) {
    if (o + 1 < size) out[o++] = c;
  };
  if (negative) put('-');
  for (int i = 0; i < n; ++i) {
    // A comma goes in where the digits left are a multiple of three: for 1300 that is before the
    // second digit.
    if (i > 0 && (n - i) % 3 == 0) put(',');
    put(digits[i]);
  }
  if (size) out[o] = '\0';
}

}  // namespace PlayerNumbers
