/*
 * Builds the shop from two templates and connects it to components on the hub's object.
 * BuildShopContent places the main content under the shop panel, fills the shop's widget fields,
 * then hands the free tab's gift area to WireGiftTracks, and finally sets up the points panel.
 * Buttons are tied to operations by name, mostly through Wire and WireByName. The shop component
 * must already be on the hub's object, and a missing required part throws, which leaves the wiring
 * done up to that point in place.
 */
#include "scenes/ShopLayout.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "shop/Buy_Gold_Text.h"
#include "shop/Purse.h"
#include "shop/Shop_Controller.h"
#include "ui/UiWidgets.h"

namespace {
// Looked up inside the shop's own tree: the points panel's counters share their field names
// with the hub's balances.
GameObject* Part(GameObject& root, const std::string& name) {
  GameObject* o = root.FindDescendant(name);
  if (!o) throw std::runtime_error("the shop layout has no object \"" + name + "\"");
  return o;
}

template <class T>
T* PartOf(GameObject& root, const std::string& name) {
  T* c = Part(root, name)->GetComponent<T>();
  if (!c) throw std::runtime_error("the shop layout's \"" + name + "\" lacks the widget it needs");
  return c;
}

std::string Indexed(const char* field, int i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

// A button clicks with the menu's button sound, then calls its operation.
void Wire(Button& button, GameObject& hubObject, GameObject& target, const char* op) {
  // Calls are appended in this order, so the sound is queued ahead of the operation. The sound is
  // resolved on the hub's object even when the operation belongs to another target, as with the
  // points panel.
  button.onClick.push_back(BoundCall::Resolve(hubObject, "Add_Sound_Sellect_Button"));
  button.onClick.push_back(BoundCall::Resolve(target, op));
}

// A button named "X_Button" calls the operation X of `target`.
void WireByName(GameObject& root, GameObject& hubObject, GameObject& target, const char* op) {
  // For example, "Buy_Gold_1" looks up the object "Buy_Gold_1_Button" under root and has it call
  // Buy_Gold_1.
  Wire(*PartOf<Button>(root, std::string(op) + "_Button"), hubObject, target, op);
}
template <class T>
void FillRow(GameObject& root, std::vector<T*>& row, const char* field) {
  // Emptying the row first means a refill ends with exactly kGifts entries, in index order,
  // instead of growing the old list.
  row.clear();
  for (int i = 0; i < Shop_Controller::kGifts; ++i) {
    // A row of objects stores what Part finds; a row of widgets needs the component on it. The
    // choice is made at compile time, so GetComponent is never instantiated for GameObject itself.
    if constexpr (std::is_same_v<T, GameObject>)
      row.push_back(Part(root, Indexed(field, i)));
    else
      row.push_back(PartOf<T>(root, Indexed(field, i)));
  }
}

// The two gift tracks fill the free tab's gift area.
void WireGiftTracks(GameObject& content, Shop_Controller& shop) {
  GameObject* area = Part(content, "free_Gift_Area");
  // The tracks are placed at the area's position and parented to it. The look-ups below start from
  // this new root, so they search the gift template alone.
  GameObject* gifts = Engine::Get().resources().Instantiate(area->scene(), "Shop_Gift_Tracks", area->position(), area);
  FillRow(*gifts, shop.watch_Video_Collect_Button, "watch_Video_Collect_Button");
  FillRow(*gifts, shop.watch_Video_Collect_Image, "watch_Video_Collect_Image");
  FillRow(*gifts, shop.free_Watch_Video_Total_dolar_Text, "free_Watch_Video_Total_dolar_Text");
  FillRow(*gifts, shop.free_Watch_Video_Total_Dolar_Text_Object, "free_Watch_Video_Total_Dolar_Text_Object");
  FillRow(*gifts, shop.free_Watch_Video_Total_Banner_Dolar_Object, "free_Watch_Video_Total_Banner_Dolar_Object");
  FillRow(*gifts, shop.free_Watch_Video_Collider_Text_Object, "free_Watch_Video_Collider_Text_Object");
  FillRow(*gifts, shop.free_Watch_Video_Collider_Text, "free_Watch_Video_Collider_Text");
  FillRow(*gifts, shop.watch_Video_Icon, "watch_Video_Icon");
  FillRow(*gifts, shop.spin_Collect_Button, "spin_Collect_Button");
  FillRow(*gifts, shop.spin_Video_Collect_Image, "spin_Video_Collect_Image");
  FillRow(*gifts, shop.spin_Total_dolar_Text, "spin_Total_dolar_Text");
  FillRow(*gifts, shop.spin_Total_Dolar_Text_Object, "spin_Total_Dolar_Text_Object");
  FillRow(*gifts, shop.spin_Total_Banner_Dolar_Object, "spin_Total_Banner_Dolar_Object");
  FillRow(*gifts, shop.spin_Collider_Text_Object, "spin_Collider_Text_Object");
  FillRow(*gifts, shop.spin_Collider_Text, "spin_Collider_Text");
  FillRow(*gifts, shop.spin_Icon, "spin_Icon");
  static const char* const kVideoGifts[] = {"Get_Watch_Video_Gif_1", "Get_Watch_Video_Gif_2", "Get_Watch_Video_Gif_3",
                                            "Get_Watch_Video_Gif_4", "Get_Watch_Video_Gif_5", "Get_Watch_Video_Gif_6",
                                            "Get_Watch_Video_Gif_7"};
  static const char* const kSpinGifts[] = {"Get_Spin_Gif_1", "Get_Spin_Gif_2", "Get_Spin_Gif_3", "Get_Spin_Gif_4",
                                           "Get_Spin_Gif_5", "Get_Spin_Gif_6", "Get_Spin_Gif_7"};
  // Index 0 pairs with the operations ending in 1, up to index 6 with those ending in 7. Both name
  // tables must hold at least kGifts entries, so raising that constant means extending them. These
  // buttons get their operation directly, without the menu sound that Wire adds.
  for (std::size_t i = 0; i < Shop_Controller::kGifts; ++i) {
    shop.watch_Video_Collect_Button[i]->onClick.push_back(BoundCall::Resolve(*shop.gameObject, kVideoGifts[i]));
    shop.spin_Collect_Button[i]->onClick.push_back(BoundCall::Resolve(*shop.gameObject, kSpinGifts[i]));
  }
}
}  // namespace

void BuildShopContent(Scene& scene, GameObject& hubObject) {
  auto* shop = hubObject.GetComponent<Shop_Controller>();
  if (!shop) throw std::logic_error("the hub's object carries no shop");
  // The inner content object is preferred as parent, then the panel itself. With neither, the
  // content is built without a parent at a fixed position.
  GameObject* panel = scene.FindAnyByName("shop_Ui_Content");
  if (!panel) panel = scene.FindAnyByName("shop_Ui");
  const Vec3 at = panel ? panel->position() : Vec3{500, 350, 0};
  GameObject* content = Engine::Get().resources().Instantiate(scene, "Shop_Content", at, panel);
  // A hub without a shop panel keeps the content out of sight rather than over its home screen.
  if (!panel) content->SetActive(false);

  const char* tabOps[] = {"Shop_Gem_Sellected", "Shop_Gold_Sellected", "Shop_Free_Sellected"};
  for (int i = 0; i < 3; ++i) {
    auto* tab = PartOf<Button>(*content, Indexed("main_Shop_Sellect_button", i));
    Wire(*tab, hubObject, hubObject, tabOps[i]);
    // These three lists are appended to without being cleared, unlike the gift rows, so index i
    // matches tab i only if they were empty before this build.
    shop->main_Shop_Sellect_button.push_back(tab);
    shop->main_Shop_Sellect_image.push_back(PartOf<Image>(*content, Indexed("main_Shop_Sellect_image", i)));
    shop->main_Shop_Sellected_Object.push_back(Part(*content, Indexed("main_Shop_Sellected_Object", i)));
  }
  for (int i = 0; i < Shop_Controller::kGoldAmounts; ++i)
    shop->gold_In_Buy_Gold_Text[static_cast<std::size_t>(i)] =
        PartOf<Text>(*content, Indexed("gold_In_Buy_Gold_Text", i));
  shop->Free_Notice = Part(*content, "Free_Notice");
  // Searched for in the whole scene rather than the shop's content, and not required: without such
  // an object the pointer stays null and the build goes on.
  shop->Shop_Notice = scene.FindAnyByName("Shop_Notice");
  for (const char* op : {"Buy_Gold_1", "Buy_Gold_2", "Buy_Gold_3", "Buy_Gold_4", "Buy_Ball_1", "Buy_Ball_2",
                         "Buy_Ball_3", "Buy_Ball_4", "Buy_Ball_5", "Watch_Video_To_Get_Gem", "Watch_Video_To_Get_Gold"})
    WireByName(*content, hubObject, hubObject, op);

  WireGiftTracks(*content, *shop);

  GameObject* pointsObject = Part(*content, "Buy_Gold_Text");
  // The component goes on before the buttons are wired, because their Buy_ operations are resolved
  // on this object and not on the hub's.
  auto* points = pointsObject->AddComponent<Buy_Gold_Text>();
  points->total_Ball_Text = PartOf<Text>(*pointsObject, "total_Ball_Text");
  points->total_Point_text = PartOf<Text>(*pointsObject, "total_Point_text");
  points->like_Text = PartOf<Text>(*pointsObject, "like_Text");
  // May be null when the hub carries no purse; the points panel checks for that before using it.
  points->purse = hubObject.GetComponent<Purse>();
  for (const char* op : {"Buy_10_Point", "Buy_50_Point", "Buy_100_Point"})
    WireByName(*pointsObject, hubObject, *pointsObject, op);
}
