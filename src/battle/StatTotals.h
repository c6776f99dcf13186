#pragma once

// Where the battle gets the process-wide stat totals. The upgrade side owns the numbers
// (Upgrade_Controller::Set_Total_Ablity computes them into its static fields, and the hub stores
// the best rating) and installs a source here, so the battle and the direct-start path need not
// include the upgrade screen. Until a source is installed no upgrade counts: every total reads 0,
// computing does nothing and nothing counts as published.
struct StatTotalsSource {
  void (*compute)() = nullptr;                 // recompute from the profile, storing nothing in it
  float (*extraResourcesPercent)() = nullptr;  // static_Total_Reflect_Phantram
  bool (*published)() = nullptr;               // the totals were computed in this process
};

class StatTotals {
 public:
  static void Install(StatTotalsSource source) { source_ = source; }
  // Recomputes the totals from the profile for a battle started without the hub. A battle never
  // writes the profile before its result, so the best rating is left for the hub to store.
  static void Compute() {
    if (source_.compute) source_.compute();
  }
  static bool Published() { return source_.published && source_.published(); }
  static float ExtraResourcesPercent() {
    return source_.extraResourcesPercent ? source_.extraResourcesPercent() : 0.0f;
  }

 private:
  static inline StatTotalsSource source_{};
};
