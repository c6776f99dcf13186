/*
 * Hands the pending reward code to the first component on this object that says it pays it.
 */
#include "ads/Reward_Video_Ads.h"

#include "core/GameObject.h"

namespace {
VideoRewardPayer* PayerOf(const GameObject& object, int code) {
  for (const auto& c : object.components())
    if (auto* payer = dynamic_cast<VideoRewardPayer*>(c.get()); payer && payer->Pays_Video_Reward(code)) return payer;
  return nullptr;
}
}  // namespace

void Reward_Video_Ads::Check_Video_Reward() {
  const int c = score_Video_Watch;
  if (c <= 0 || c > 6) return;
  VideoRewardPayer*& payer = c == 1 ? z_Main_Menu_Contro : c <= 3 ? shop_Contro : boost_Buff_Contro;
  if (!payer) payer = PayerOf(*gameObject, c);
  // Asked again because a slot serves several codes: a payer cached for 2 need not pay 3.
  if (payer && payer->Pays_Video_Reward(c)) payer->Pay_Video_Reward(c);
}
