#include "ads/Reward_Video_Ads.h"

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "shop/Shop_Controller.h"

namespace {
// The boost panel pays through the operation it binds by name, as its buttons reach it; a boost
// panel that does not bind its payout yet pays nothing.
void PayByName(Component* screen, const char* operation) {
  if (!screen) return;
  Component* target = nullptr;
  if (const Bindings::Op* op = Bindings::FindOn(*screen->gameObject, operation, &target))
    op->thunk(target, op->member, BindingArg{});
}
}  // namespace

void Reward_Video_Ads::Check_Video_Reward() {
  const int c = Z_Main_Menu_Ui_Controller::score_Video_Watch;
  if (c <= 0 || c > 6) return;
  if (c == 1) {
    if (!z_Main_Menu_Contro) z_Main_Menu_Contro = gameObject->GetComponent<Z_Main_Menu_Ui_Controller>();
    if (z_Main_Menu_Contro) z_Main_Menu_Contro->Add_Reward_Video_Spin();
  } else if (c == 2 || c == 3) {
    if (!shop_Contro) shop_Contro = gameObject->GetComponent<Shop_Controller>();
    if (!shop_Contro) return;
    if (c == 2)
      shop_Contro->Add_Reward_Video_Get_Gem();
    else
      shop_Contro->Add_Reward_Video_Get_Gold();
  } else {
    // The boost panel reads the code itself to pick the boost.
    if (!boost_Buff_Contro) boost_Buff_Contro = gameObject->GetComponent<Boost_Buff_Controller>();
    PayByName(boost_Buff_Contro, "End_Watch_Ads_To_Get_Buff");
  }
}
