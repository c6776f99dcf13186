#pragma once
#include <string_view>

// The player's blow tags, tested each on its own in this order: hit kinds 1..4. A contact with
// none of them is no hit.
template <class Fn>
void ForEachPlayerBlow(std::string_view tag, Fn&& hit) {
  if (tag == "Player_At_1") hit(1);
  if (tag == "Player_Skill_1") hit(2);
  if (tag == "Player_Skill_2") hit(3);
  if (tag == "Player_Skill_3") hit(4);
}
