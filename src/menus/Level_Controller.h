#pragma once
#include "core/Component.h"

// The story level select. For now it holds the process-wide level picked, which the battle reads.
class Level_Controller : public Component {
 public:
  // The story level picked (1-based); lives for the whole process, never saved.
  static inline int this_Level = 1;
};
