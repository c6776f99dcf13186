#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

class Engine;
class GameObject;

// The scenario verbs that drive the local ad provider and report what the ad drivers hold:
//   ads fill on|off       later loads fill, or fail with the provider's message
//   ads latency SECONDS   how long later loads take
//   ads finish on|off     off: the player closes later videos before their reward
//   ads close             the player closes the card on screen
//   dump ads              {"ads": {"loaded": ..., "showing": ..., "last_request": ..., "score_Video_Watch": ...}}
//   expect ads FIELD VALUE  one field of dump ads ("loaded.rewarded" for a nested one; null, true, a
//                           number or a bare text)
class AdsScript {
 public:
  // An expect that did not hold (the script's verdict, not a bad line).
  struct ExpectFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Runs `words` if they are one of the verbs above. Returns false if they are not; throws
  // std::invalid_argument with the reason for a bad use of one.
  static bool Run(Engine& engine, const std::vector<std::string>& words, std::ostream& out);
  // Whether an ad card on screen hides this object from the player.
  static bool Covers(Engine& engine, const GameObject& object);
  static nlohmann::json Dump(Engine& engine);
};
