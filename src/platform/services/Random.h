#pragma once
#include <cstdint>
#include <deque>
#include <random>

// One seeded generator per run, so a run is reproducible from its seed and inputs. Tests can
// queue the exact values the next draws return (a queued value outside the asked range is an
// error in the test, not something to clamp silently).
class Random {
 public:
  static void Seed(std::uint64_t seed);

  // An integer drawn uniformly from a to b, both ends included.
  static int Int(int a, int b);
  // An integer in [a, b): b excluded; a when b <= a.
  static int Range(int a, int bExclusive);
  // A float uniform in [a, b], both ends included.
  static float Float(float a, float b);

  // Scripted draws: consumed in order by the next Int/Range/Float calls, each as that call's result.
  static void ScriptInts(std::initializer_list<int> values);
  static void ScriptFloats(std::initializer_list<float> values);
  static void ClearScript();
  static std::size_t ScriptedLeft();

 private:
  static std::uint32_t Next();
  static std::mt19937& Engine();
  static std::deque<double>& Script();
};
