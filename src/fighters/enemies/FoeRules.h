#pragma once
#include <cstddef>
#include <cstdint>

#include "fighters/enemies/FoeLinks.h"

// The foes' number rules: 32-bit floats in the written order, truncated toward zero.
namespace FoeRules {

// An ordinary enemy's health at level L with the level's factor x: (q+2)*50*L + (q+2)*50 scaled
// by x, q = L div 15. An elite starts with three times that.
std::int32_t EnemyStartHealth(int level, float x);
std::int32_t EnemyCurrentHealth(std::int32_t startHealth, bool elite);

// A boss's health by game mode (1 story, 2 infinity, 3 arena) and level with its own factor x.
std::int32_t BossHealth(int mode, int level, float x);

// A hit is critical when the chance is at least the roll of 0..199.
bool IsCritical(float critChance, int roll);

// The damage of a hit of kind 1 (punch) to 4 (skill 3); 0 for any other kind.
std::int32_t HitAmount(int kind, bool critical, const FoeHitStats& s);

// A whole number with thousands separators ("2,119"), written into `out` (at least 16 bytes);
// returns the length. No allocation: the boss bar text is rebuilt every frame while it fills.
std::size_t FormatN0(std::int32_t value, char* out, std::size_t size);

}  // namespace FoeRules
