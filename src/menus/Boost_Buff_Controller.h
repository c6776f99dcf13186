#pragma once
#include "core/Component.h"

// The pre-battle boost panel. The flags live for the whole process: the panel sets them, the next
// battle's player set-up applies and clears them, so a boost lasts exactly one battle.
class Boost_Buff_Controller : public Component {
 public:
  static inline bool buff_Attack_Phantram = false;
  static inline bool buff_Hp_Phantram = false;
  static inline bool buff_Full_Energy = false;
};
