#pragma once
#include "core/Component.h"

class Boost_Buff_Controller;
class Shop_Controller;
class Z_Main_Menu_Ui_Controller;

// Pays a finished rewarded video by the code its requester left in the hub's score_Video_Watch:
// 1 a spin, 2 gems and 3 gold from the shop, 4 to 6 the boosts. Each paying screen is looked up
// on this object the first time its code comes in. The code is not cleared after a payout; the
// next request or the next hub start replaces it.
class Reward_Video_Ads : public Component {
 public:
  void Check_Video_Reward();

  Z_Main_Menu_Ui_Controller* z_Main_Menu_Contro = nullptr;
  Shop_Controller* shop_Contro = nullptr;
  Boost_Buff_Controller* boost_Buff_Contro = nullptr;
};
