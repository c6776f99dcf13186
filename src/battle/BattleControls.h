#pragma once
#include "ui/ControlLayout.h"

class Scene;

// The on-screen controls of a battle (the stick, attack, block, charge, the three skills and
// pause) by their object names in the battle layout. The battle and the layout editor both
// place them through here, so the editor shows exactly what the next battle will.
class BattleControls {
 public:
  // The shipped layout, as the battle layout places the controls in `scene` (before any Apply).
  static ControlLayout Defaults(Scene& scene);
  // Places, sizes and fades the controls of `scene`.
  static void Apply(Scene& scene, const ControlLayout& layout);
};
