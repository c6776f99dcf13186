#pragma once
#include <cstdint>

#include "core/Component.h"

class Purse;
class Text;

// A small panel with a ball and a point counter of its own, apart from the three currencies: three
// buttons trade its balls for points at fixed rates, and a label thanks a player who has liked
// the game. Nothing else in the game fills its counters, so on a real profile it shows 0 and 0.
class Buy_Gold_Text : public Component {
 public:
  static void BindOperations();

  void Start() override;
  void Update() override;

  void Buy_10_Point();
  void Buy_50_Point();
  void Buy_100_Point();
  void Save_Ball_And_Point();

  // --- data ---
  Text* total_Ball_Text = nullptr;   // scene
  Text* total_Point_text = nullptr;  // scene
  static inline std::int32_t total_Ball = 0;
  static inline std::int32_t total_Point = 0;
  std::int32_t like_Score = 0;
  Text* like_Text = nullptr;  // scene
  Purse* purse = nullptr;     // the hub: says when this panel's balls fall short (may be absent)

 private:
  void Exchange(std::int32_t balls, std::int32_t points);
  void Show_Counters();
};
