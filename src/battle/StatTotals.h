#pragma once

// Where the battle gets the process-wide stat totals. The upgrade side owns the numbers
// (Upgrade_Controller::Set_Total_Ablity computes them into its static fields) and installs a
// source here, so the battle and the direct-start path need not include the upgrade screen.
// Until a source is installed no upgrade counts: every total reads 0 and computing does nothing.
struct StatTotalsSource {
  void (*compute)() = nullptr;                 // recompute from the profile, as the hub does
  float (*extraResourcesPercent)() = nullptr;  // static_Total_Reflect_Phantram
};

class StatTotals {
 public:
  static void Install(StatTotalsSource source) { source_ = source; }
  static void Compute() {
    if (source_.compute) source_.compute();
  }
  static float ExtraResourcesPercent() {
    return source_.extraResourcesPercent ? source_.extraResourcesPercent() : 0.0f;
  }

 private:
  static inline StatTotalsSource source_{};
};
