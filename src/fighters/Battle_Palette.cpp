#include "fighters/Battle_Palette.h"

#include <algorithm>

#include "services/Settings.h"

namespace {

struct Palette {
  Color health, energy;
  Color tier[4];
  Color damage, critical;
  Color aura[4];  // white, yellow, red, blue (Battle_Palette::Hue)
};

constexpr Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

constexpr Palette kStandard{
    Hex(0xe04646),  Hex(0x3fb6ff),  {Color::White(), Color::Green(), Color::Yellow(), Color::Red()},
    Color::White(), Color::White(), {Color::White(), Color::Yellow(), Color::Red(), Color::Blue()}};

// The critical digits' gold turns orange, further from the plain numbers' white. The glows' red is
// a deeper vermillion than the bars': drawn see-through over the ground, the bars' shade would
// come too near the yellow glow under deuteranopia.
constexpr Palette kColourBlind{
    Hex(0xd55e00),  Hex(0x0072b2),       {Color::White(), Hex(0x56b4e9), Hex(0xf0e442), Hex(0xd55e00)},
    Color::White(), {1, 0.75f, 0.3f, 1}, {Color::White(), Hex(0xf0e442), Hex(0xc04000), Hex(0x0072b2)}};

using Hue = Battle_Palette::Hue;
// The charge glow's three displays by form: yellow up to the fourth form, then red, blue, and
// white around a blue or a red core for the last two.
constexpr Hue kFormAura[9][3] = {
    {Hue::Yellow, Hue::Yellow, Hue::Yellow}, {Hue::Yellow, Hue::Yellow, Hue::Yellow},
    {Hue::Yellow, Hue::Yellow, Hue::Yellow}, {Hue::Yellow, Hue::Yellow, Hue::Yellow},
    {Hue::Red, Hue::Red, Hue::Red},          {Hue::Red, Hue::Red, Hue::Red},
    {Hue::Blue, Hue::Blue, Hue::Blue},       {Hue::White, Hue::Blue, Hue::White},
    {Hue::White, Hue::Red, Hue::White},
};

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
Color Battle_Palette::Aura(Hue hue, float alpha) {
  Color c = Current().aura[std::clamp(static_cast<int>(hue), 0, 3)];
  c.a = alpha;
  return c;
}
Color Battle_Palette::Foe_Aura(Color authored) {
  if (!Colour_Blind()) return authored;
  // Drawn see-through over the ground, chapter 1's own orange-yellow comes within 12 CIEDE2000
  // of the fighter's red glow under deuteranopia; this cyan stays 25 from every one of them.
  Color c = Hex(0x33f0ff);
  c.a = authored.a;
  return c;
}
Color Battle_Palette::Form_Aura(int form, int display) {
  if (form < 0 || form > 8 || display < 0 || display > 2) return Color::White();
  return Aura(kFormAura[form][display]);
}
