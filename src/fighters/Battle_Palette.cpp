#include "fighters/Battle_Palette.h"

#include <algorithm>

#include "services/Settings.h"

namespace {

struct Palette {
  Color health, energy;
  Color tier[4];
  Color damage, critical;
};

constexpr Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

constexpr Palette kStandard{Hex(0xe04646),
                            Hex(0x3fb6ff),
                            {Color::White(), Color::Green(), Color::Yellow(), Color::Red()},
                            Color::White(),
                            Color::White()};

// The critical digits' gold turns orange, further from the plain numbers' white.
constexpr Palette kColourBlind{Hex(0xd55e00),
                               Hex(0x0072b2),
                               {Color::White(), Hex(0x56b4e9), Hex(0xf0e442), Hex(0xd55e00)},
                               Color::White(),
                               {1, 0.75f, 0.3f, 1}};

const Palette& Current() { return Battle_Palette::Colour_Blind() ? kColourBlind : kStandard; }

}  // namespace

bool Battle_Palette::Colour_Blind() { return Settings::Current().palette == Settings::Palette::ColourBlind; }
Color Battle_Palette::Health() { return Current().health; }
Color Battle_Palette::Energy() { return Current().energy; }
Color Battle_Palette::Tier(int tier) { return Current().tier[std::clamp(tier, 0, 3)]; }
Color Battle_Palette::Tier_Pulse(float t) {
  const Color a = Tier(0), b = Tier(3);
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
Color Battle_Palette::Damage_Tint() { return Current().damage; }
Color Battle_Palette::Critical_Tint() { return Current().critical; }
