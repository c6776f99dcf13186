#pragma once
#include "ads/VideoRewardPayer.h"
#include "core/Component.h"

// Pays a finished rewarded video by the code its requester left in score_Video_Watch: 1 a spin,
// 2 gems and 3 gold from the shop, 4 to 6 the boosts. Each paying screen is looked up on this
// object, as the VideoRewardPayer that pays its code, the first time that code comes in. The code
// is not cleared after a payout; the next request or the next hub start replaces it.
class Reward_Video_Ads : public Component {
 public:
  // Process-wide: the pending video reward code (the hub's score_Video_Watch refers to it).
  static inline int score_Video_Watch = 0;

  void Check_Video_Reward();

  VideoRewardPayer* z_Main_Menu_Contro = nullptr;
  VideoRewardPayer* shop_Contro = nullptr;
  VideoRewardPayer* boost_Buff_Contro = nullptr;
};
