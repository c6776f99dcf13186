/*
 * Binds the operations of the ad and shop classes and registers the component types content may
 * name. Buy_Gold_Text gets bindings but no factory entry, because BuildShopContent adds that
 * component in code.
 */
#include "scenes/ShopComponents.h"

#include "ads/Reward_Video_Ads.h"
#include "ads/Video_Ads.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "shop/Buy_Gold_Text.h"
#include "shop/Shop_Controller.h"

void RegisterAdsAndShopComponents() {
  Video_Ads::BindOperations();
  Shop_Controller::BindOperations();
  Buy_Gold_Text::BindOperations();
  ComponentFactory::Register("Video_Ads", [](GameObject& o, const ContentNode&) { o.AddComponent<Video_Ads>(); });
  ComponentFactory::Register("Reward_Video_Ads",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Reward_Video_Ads>(); });
  ComponentFactory::Register("Shop_Controller",
                             [](GameObject& o, const ContentNode&) { o.AddComponent<Shop_Controller>(); });
}
