#pragma once

// A screen that a finished rewarded video pays: the hub (code 1, a spin), the shop (2 gems, 3 gold)
// and the boost panel (4 to 6, a boost) implement it on the object the video driver sits on, so
// the payout reaches them without their headers (the ads sit below the menus and the shop).
class VideoRewardPayer {
 public:
  virtual ~VideoRewardPayer() = default;
  virtual bool Pays_Video_Reward(int code) const = 0;
  // Only called with a code this screen pays.
  virtual void Pay_Video_Reward(int code) = 0;
};
