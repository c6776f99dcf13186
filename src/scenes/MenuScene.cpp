/*
 * Builds the main menu by instantiating its layout and then filling the fields of the hub, upgrade
 * and timer controllers with objects found by name. Lookups are strict: a missing object or
 * component throws and stops the build, so layout and code have to change together. The three
 * controllers share one object in the layout. Quest board and shop content are added by their own
 * functions, and the saved-progress notice is connected last along with the settings return.
 */
#include "scenes/MenuScene.h"

#include <stdexcept>
#include <string>

#include "animation/Animator.h"
#include "animation/Rig.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "menus/Settings_Return.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/First_Save_Game.h"
#include "profile/Profile_Notice.h"
#include "progression/Upgrade_Controller.h"
#include "scenes/QuestBoard.h"
#include "scenes/ShopLayout.h"
#include "shop/Time_Controller.h"
#include "ui/UiWidgets.h"

namespace {

// Takes whichever object FindAnyByName gives for the name, so the names wired here have to be
// unique in the scene. The message carries the name, which is the quickest way to see what a
// changed layout lacks.
GameObject* Require(Scene& scene, const std::string& name) {
  GameObject* o = scene.FindAnyByName(name);
  if (!o) throw std::runtime_error("the menu layout has no object \"" + name + "\"");
  return o;
}

// Fails in two distinct ways: Require throws when the object is missing, and the check below
// throws when the object exists but carries no T.
template <class T>
T* RequireOn(Scene& scene, const std::string& name) {
  T* c = Require(scene, name)->GetComponent<T>();
  if (!c) throw std::runtime_error("the menu layout's \"" + name + "\" lacks the expected component");
  return c;
}

// Builds the layout's name for one array entry: "gear_Icon" and 2 give "gear_Icon[2]".
std::string Indexed(const char* field, std::size_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

// Fills every entry of an array field from the objects named field[0], field[1], ...
template <class T, std::size_t N>
void Fill(Scene& scene, std::array<T*, N>& field, const char* name) {
  // N comes from the field's declared size. Enlarging an array in a controller therefore requires
  // more indexed objects in the layout, while objects numbered N or above are not looked up.
  for (std::size_t i = 0; i < N; ++i) {
    // Chosen at compile time by the element type: an array of objects takes the object itself, any
    // other array takes that component from it. The branch not taken is never compiled for T, so
    // RequireOn is not instantiated for GameObject.
    if constexpr (std::is_same_v<T, GameObject>)
      field[i] = Require(scene, Indexed(name, i));
    else
      field[i] = RequireOn<T>(scene, Indexed(name, i));
  }
}

// Most object names here equal the field they fill, so a renamed field usually goes with a renamed
// layout object. Whether a field takes the object or a component on it follows from the field's
// type.
void WireHub(Scene& scene, Z_Main_Menu_Ui_Controller& hub) {
  hub.total_Gem_Text = RequireOn<Text>(scene, "total_Gem_Text");
  hub.total_Ball_Text = RequireOn<Text>(scene, "total_Ball_Text");
  hub.total_Gold_Text = RequireOn<Text>(scene, "total_Gold_Text");
  // One of the names that differ from the field: the animator is on "player_Ui".
  hub.player_Ui_Ani = RequireOn<Animator>(scene, "player_Ui");
  hub.main_Banner_Text_1 = RequireOn<Text>(scene, "main_Banner_Text_1");
  hub.main_Banner_Text_2 = Require(scene, "main_Banner_Text_2");
  hub.back_End_All_Canvas = Require(scene, "back_End_All_Canvas");
  hub.menu_Ui = Require(scene, "menu_Ui");
  hub.shop_Ui = Require(scene, "shop_Ui");
  hub.upgrade_Ui = Require(scene, "upgrade_Ui");
  hub.quest_Ui = Require(scene, "quest_Ui");
  hub.play_Game_Ui = Require(scene, "play_Game_Ui");
  hub.spin_Image = Require(scene, "spin_Image");
  hub.settings_Ui = Require(scene, "settings_Ui");
  hub.character_UI_Background = Require(scene, "character_UI_Background");
  hub.backGround_Lock = Require(scene, "backGround_Lock");
  // The animators and texts are looked up under separate names, so each of the three groups needs
  // both sets of indexed objects.
  Fill(scene, hub.earn_Text_1_Ani, "earn_Text_1_Ani");
  Fill(scene, hub.earn_Text_1_Text, "earn_Text_1_Text");
  Fill(scene, hub.earn_Text_2_Ani, "earn_Text_2_Ani");
  Fill(scene, hub.earn_Text_2_Text, "earn_Text_2_Text");
  Fill(scene, hub.earn_Text_3_Ani, "earn_Text_3_Ani");
  Fill(scene, hub.earn_Text_3_Text, "earn_Text_3_Text");
  hub.purse_Notice = Require(scene, "purse_Notice");
  hub.purse_Notice_Text = RequireOn<Text>(scene, "purse_Notice_Text");
}

// The spin panel's widgets are shared between two controllers: the time text and time image go to
// the timer, the rest to the hub.
void WireSpin(Scene& scene, Z_Main_Menu_Ui_Controller& hub, Time_Controller& timer) {
  hub.spin_Notice_Image = RequireOn<Image>(scene, "spin_Notice_Image");
  hub.spin_Rotation_Object = Require(scene, "spin_Rotation_Object");
  hub.spin_Free_Button = Require(scene, "spin_Free_Button");
  hub.spin_Watch_Video_Button = Require(scene, "spin_Watch_Video_Button");
  hub.spin_Rewards_1x_Image = Require(scene, "spin_Rewards_1x_Image");
  hub.spin_Rewards_1x_Text = RequireOn<Text>(scene, "spin_Rewards_1x_Text");
  // Filled from objects in the layout, one per entry, unlike spin_Rewards_Sprite_Image below,
  // which is a single picture.
  Fill(scene, hub.spin_Rewards_Sprite_Icon, "spin_Rewards_Sprite_Icon");
  hub.spin_Rewards_Sprite_Image = RequireOn<Image>(scene, "spin_Rewards_Sprite_Image");
  hub.spin_Bonus_Notice_Object = Require(scene, "spin_Bonus_Notice_Object");
  hub.bonus_Spin_Text_Object = Require(scene, "bonus_Spin_Text_Object");
  hub.watch_Spin_Text_Object = Require(scene, "watch_Spin_Text_Object");
  hub.solan_Watch_Spin_Text = RequireOn<Text>(scene, "solan_Watch_Spin_Text");
  hub.bonus_Reward_End_Text_Object = Require(scene, "bonus_Reward_End_Text_Object");
  Fill(scene, hub.spin_Slot_Amount_Text, "spin_Slot_Amount_Text");
  timer.time_Text = RequireOn<Text>(scene, "time_Text");
  timer.time_Image = Require(scene, "time_Image");
}

// Fills the upgrade controller section by section. Each Fill takes its length from its own field,
// so arrays that describe the same rows have to be kept at matching sizes in the class.
void WireUpgrades(Scene& scene, Upgrade_Controller& u) {
  u.banner_Upgrade_Text = RequireOn<Text>(scene, "banner_Upgrade_Text");
  Fill(scene, u.upgrade_Image_Array, "upgrade_Image_Array");
  Fill(scene, u.upgrade_Button_Array, "upgrade_Button_Array");
  Fill(scene, u.upgrade_Object_Array, "upgrade_Object_Array");
  // Both figures wear the current form: the one beside the panel and the one at home.
  u.character_Skeleton = {RequireOn<Rig>(scene, "player_Ui_Rig"), RequireOn<Rig>(scene, "home_Hero")};
  // Entry 0 becomes "tranform_Colth_1". Just the names are stored here; no skin is looked up,
  // unlike in the arena scene, which resolves the same names while building.
  for (std::size_t f = 0; f < u.character_Skin.size(); ++f)
    u.character_Skin[f] = "tranform_Colth_" + std::to_string(f + 1);
  u.ss_level_Up_Main_Text = RequireOn<Text>(scene, "ss_level_Up_Main_Text");
  Fill(scene, u.ss_Ablity_Text, "ss_Ablity_Text");
  u.ss_Crit_Ablity_Object = Require(scene, "ss_Crit_Ablity_Object");
  u.ss_Dodge_Ablity_Object = Require(scene, "ss_Dodge_Ablity_Object");
  u.need_ball_level_Up_Text = RequireOn<Text>(scene, "need_ball_level_Up_Text");
  u.need_Gold_Level_Up_Text = RequireOn<Text>(scene, "need_Gold_Level_Up_Text");
  u.level_Up_Image = RequireOn<Image>(scene, "level_Up_Image");
  u.level_Up_Button = RequireOn<Button>(scene, "level_Up_Button");
  // The element type comes from the field, so these calls read alike whether they collect objects,
  // pictures, texts or buttons.
  Fill(scene, u.skill_Effect_Upgrades, "skill_Effect_Upgrades");
  Fill(scene, u.need_Pass_Story_To_Unlock_Mode_Object, "need_Pass_Story_To_Unlock_Mode_Object");
  Fill(scene, u.level_Upgrade_Ablity_Text, "level_Upgrade_Ablity_Text");
  Fill(scene, u.upgrade_Ablity_Ablity_1, "upgrade_Ablity_Ablity_1");
  Fill(scene, u.upgrade_Ablity_Level_Up_Image, "upgrade_Ablity_Level_Up_Image");
  Fill(scene, u.upgrade_Ablity_Level_Up_Button, "upgrade_Ablity_Level_Up_Button");
  Fill(scene, u.upgrade_Ablity_Button_Need_Gold_Ball_Text, "upgrade_Ablity_Button_Need_Gold_Ball_Text");
  Fill(scene, u.gear_Effect_Upgrades, "gear_Effect_Upgrades");
  Fill(scene, u.level_Gear_Armor_Text, "level_Gear_Armor_Text");
  Fill(scene, u.gear_Armor_Ablity_1, "gear_Armor_Ablity_1");
  Fill(scene, u.gear_Armor_Ablity_2, "gear_Armor_Ablity_2");
  Fill(scene, u.gear_Armor_Level_Up_Image, "gear_Armor_Level_Up_Image");
  Fill(scene, u.gear_Armor_Level_Up_Button, "gear_Armor_Level_Up_Button");
  Fill(scene, u.gear_Armor_Button_Need_Gold_Text, "gear_Armor_Button_Need_Gold_Text");
  Fill(scene, u.gear_Armor_Button_Need_Gem_Text, "gear_Armor_Button_Need_Gem_Text");
  Fill(scene, u.gear_Icon, "gear_Icon");
  Fill(scene, u.gear_Effect, "gear_Effect");
  Fill(scene, u.wish_Effect_Upgrades, "wish_Effect_Upgrades");
  u.wish_Total_Atk_Text = RequireOn<Text>(scene, "wish_Total_Atk_Text");
  u.wish_Total_Hp_Text = RequireOn<Text>(scene, "wish_Total_Hp_Text");
  u.wish_Total_Crit_Text = RequireOn<Text>(scene, "wish_Total_Crit_Text");
  u.wish_Total_Crit_Dmg_Text = RequireOn<Text>(scene, "wish_Total_Crit_Dmg_Text");
  u.wish_Total_Reflect_Text = RequireOn<Text>(scene, "wish_Total_Reflect_Text");
  u.wish_Total_Dodge_Text = RequireOn<Text>(scene, "wish_Total_Dodge_Text");
  u.wish_Total_Charge_Speed_Power_Text = RequireOn<Text>(scene, "wish_Total_Charge_Speed_Power_Text");
  Fill(scene, u.wish_Ball_Image, "wish_Ball_Image");
  u.wish_Need_Ball_Up_Text = RequireOn<Text>(scene, "wish_Need_Ball_Up_Text");
  u.level_Up_Wish_Image = RequireOn<Image>(scene, "level_Up_Wish_Image");
  u.level_Up_Wish_Button = RequireOn<Button>(scene, "level_Up_Wish_Button");
  u.total_Atk_Text = RequireOn<Text>(scene, "total_Atk_Text");
  u.total_Hp_Text = RequireOn<Text>(scene, "total_Hp_Text");
  u.total_Crit_Text = RequireOn<Text>(scene, "total_Crit_Text");
  u.total_Crit_Dmg_Text = RequireOn<Text>(scene, "total_Crit_Dmg_Text");
  u.total_Reflect_Text = RequireOn<Text>(scene, "total_Reflect_Text");
  u.total_Dodge_Text = RequireOn<Text>(scene, "total_Dodge_Text");
  u.total_Charge_Speed_Power_Text = RequireOn<Text>(scene, "total_Charge_Speed_Power_Text");
  u.total_Power_Up_Text = RequireOn<Text>(scene, "total_Power_Up_Text");
  // Comes after all the assignments above, so any field it reads is already set.
  u.Listen_For_Refused_Presses();
}

}  // namespace

// The order of steps matters: lookups work once the layout exists, the hub is wired before the
// upgrade controller receives it, and the helper objects at the end refer to widgets and
// controllers found earlier.
void BuildMenuScene(Scene& scene) {
  // The first object of the scene shown at launch: the first-run step runs before anything
  // else reads the profile.
  scene.CreateObject("First_Save_Game")->AddComponent<First_Save_Game>();

  // The returned root is kept for the notice search below, which looks under this layout rather
  // than in the whole scene.
  GameObject* canvas = Engine::Get().resources().Instantiate(scene, "Menu_Layout", {0, 0, 0});

  // The object is called "Main_Menu_Ui_Controller" while its component type is
  // Z_Main_Menu_Ui_Controller. The same object must also carry the Upgrade_Controller and the
  // Time_Controller.
  auto* hub = RequireOn<Z_Main_Menu_Ui_Controller>(scene, "Main_Menu_Ui_Controller");
  WireHub(scene, *hub);
  auto* upgrades = RequireOn<Upgrade_Controller>(scene, "Main_Menu_Ui_Controller");
  // Gives the upgrade controller its link to the hub on the same object; the pointer is set by
  // hand rather than searched for.
  upgrades->z_Menu_Code = hub;
  WireUpgrades(scene, *upgrades);
  WireQuestBoard(scene);
  // Both references are taken from required components, so neither can be null inside WireSpin.
  WireSpin(scene, *hub, *RequireOn<Time_Controller>(scene, "Main_Menu_Ui_Controller"));
  // The shop content is handed the object that holds the hub, not the layout's root.
  BuildShopContent(scene, *hub->gameObject);

  // What happened to the saved progress (a copy kept aside, saving impossible) is the first thing
  // the player hears about, and stays current while the hub runs.
  if (GameObject* notice = canvas->FindDescendant("profile_Notice")) {
    // The panel is optional: a layout without "profile_Notice" builds with no notice at all. Once
    // the panel is there, its text is required. The component gets an object of its own, so
    // deactivating the panel does not deactivate the component.
    auto* n = scene.CreateObject("Profile_Notice")->AddComponent<Profile_Notice>();
    n->panel = notice;
    n->text = RequireOn<Text>(scene, "profile_Notice_Text");
  }
  // Created for every build of the menu, with the hub already wired when it is handed over.
  scene.CreateObject("Settings_Return")->AddComponent<Settings_Return>()->hub = hub;
}
