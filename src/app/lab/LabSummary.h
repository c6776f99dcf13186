#pragma once
#include <string>

#include "app/lab/LabOptions.h"
#include "app/lab/LabRun.h"

// The few lines the lab prints at the end: what ran and how fast, how far the path got and what
// it cost, where each profile meets a wall, and battles that never ended.
class LabSummary {
 public:
  static std::string Text(const LabOptions& options, const LabRun::Result& result, int workers);
};
