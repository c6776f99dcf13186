#pragma once
#include <stdexcept>

// A battle that would have nothing to fight: every arena boss beaten, an infinity run past the
// last level, a level off the ladder, content without the fighters it calls for. Thrown while
// the battle scene is built, before anything moves; the message says what is missing.
class BattleRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
