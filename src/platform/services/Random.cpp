/*
 * Serves random numbers from one process-wide engine, with a queue of scripted values in front of
 * it. Int and Float first look at the queue and turn to the engine only when it is empty; Range
 * reaches both through Int. Engine and queue are function statics shared by every caller, with no
 * lock around them.
 */
#include "services/Random.h"

#include <stdexcept>
#include <string>

std::mt19937& Random::Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}

std::deque<double>& Random::Script() {
  static std::deque<double> script;
  return script;
}

void Random::Seed(std::uint64_t seed) {
  // Folds both halves into the 32 bits the engine takes, so the high half counts too: 0x100000000
  // seeds as 1.
  Engine().seed(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
  Script().clear();
}

std::uint32_t Random::Next() { return Engine()(); }

int Random::Int(int a, int b) {
  if (b < a) std::swap(a, b);
  auto& script = Script();
  if (!script.empty()) {
    double v = script.front();
    script.pop_front();
    int iv = static_cast<int>(v);
    if (iv < a || iv > b)
      throw std::logic_error("scripted draw " + std::to_string(iv) + " is outside [" + std::to_string(a) + ".." +
                             std::to_string(b) + "]");
    return iv;
  }
  // Rejection sampling keeps the draw exactly uniform and identical on every standard library.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  const std::uint64_t range = 1ull << 32;
  // For 1 to 6 the span is 6 and 2^32 % 6 is 4, so the top four draws are redrawn; keeping them
  // would favour the low results.
  const std::uint64_t limit = range - (range % span);
  std::uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

int Random::Range(int a, int bExclusive) {
  // An empty range uses up neither a scripted value nor an engine draw.
  if (bExclusive <= a) return a;
  return Int(a, bExclusive - 1);
}

float Random::Float(float a, float b) {
  if (b < a) std::swap(a, b);
  auto& script = Script();
  if (!script.empty()) {
    double v = script.front();
    script.pop_front();
    float fv = static_cast<float>(v);
    if (fv < a || fv > b)
      throw std::logic_error("scripted draw " + std::to_string(fv) + " is outside [" + std::to_string(a) + ", " +
                             std::to_string(b) + "]");
    return fv;
  }
  // 24 random bits over 2^24 - 1 reaches both ends of the interval.
  const float u = static_cast<float>(Next() >> 8) / 16777215.0f;
  float v = a + (b - a) * u;
  // Rounding in the sum can land just above b.
  return v > b ? b : v;
}

void Random::ScriptInts(std::initializer_list<int> values) {
  for (int v : values) Script().push_back(v);
}

void Random::ScriptFloats(std::initializer_list<float> values) {
  for (float v : values) Script().push_back(v);
}

void Random::ClearScript() { Script().clear(); }

std::size_t Random::ScriptedLeft() { return Script().size(); }
