#pragma once
#include "core/Math.h"

// The colours that tell the player something in a battle: the health and energy bars, the
// Kaio Ki tier (the energy bar's glow and the multiplier beside it) and the damage and critical
// numbers. The standard palette is the game's own look; the colour-blind one keeps every pair
// that must be told apart distinct under red-green colour blindness (deuteranopia and
// protanopia), mostly from the Okabe-Ito set: the tiers climb white, sky blue, yellow,
// vermillion instead of white, green, yellow, red.
class Battle_Palette {
 public:
  static Color Health();
  static Color Energy();
  // 0 no tier, 1 Super, 2 Master, 3 God.
  static Color Tier(int tier);
  // The God tier's glow pulses between no tier and God; `t` runs 0 to 1.
  static Color Tier_Pulse(float t);
  // Multiplied over the digit pictures of a number.
  static Color Damage_Tint();
  static Color Critical_Tint();

  // The fighter's glows, the one of its form while it charges and the Kaio Ki one, are drawn in
  // named colours; each turns to the palette's own shade of it, the alpha kept.
  enum class Hue { White, Yellow, Red, Blue };
  static Color Aura(Hue hue, float alpha = 1);
  // Display 0, 1 or 2 of the charge glow of form 0 to 8 (white for any other form).
  static Color Form_Aura(int form, int display);
  // A foe's charge glow, given the colour its template draws it in: that colour in the standard
  // palette (each chapter's foes glow in their own hue); in the colour-blind one a bright cyan
  // that none of the fighter's own glows comes near, the alpha kept.
  static Color Foe_Aura(Color authored);

  static bool Colour_Blind();
};
