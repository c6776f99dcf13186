#pragma once
#include <cstddef>
#include <cstdint>

// The player fighter's number rules, in 32-bit floats evaluated in the written order.
namespace PlayerNumbers {

// Damage factors of the three skills, fractions of the attack.
float Skill1Factor(int level);
float Skill2Factor(int level);
float Skill3Factor(int level);

// Kaio Ki multipliers of the owned levels 1 to 4; another level leaves its output unchanged.
void KaioMultipliers(int superLevel, int masterLevel, int godLevel, int& superX, int& masterX, int& godX);

// Energy gained per frame of charging at a charge-speed percent.
float ChargePerFrame(float chargeSpeedPercent);

// Energy a block pays for a hit of kind 1..5, and the knock-back speed of that kind.
int BlockCost(int kind);
float KnockBackSpeed(int kind);

// An integer with thousands separators ("1,300", "-5"), into `out`.
void GroupedText(std::int32_t value, char* out, std::size_t size);

}  // namespace PlayerNumbers
