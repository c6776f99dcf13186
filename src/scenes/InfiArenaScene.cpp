/*
 * Builds the arena and infinity start screen from its layout and connects the widgets to the
 * screen's controller. The boost panel is wired first and put to sleep at the end, and the play
 * button's listener wakes it. A missing skin stops the build with an error that names it.
 */
#include "scenes/InfiArenaScene.h"

#include <algorithm>
#include <cstdio>

#include "animation/Animator.h"
#include "animation/Rig.h"
#include "battle/LevelRules.h"
#include "core/Resources.h"
#include "engine/Engine.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Infi_Arena_choose_Level_Controller.h"
#include "profile/First_Save_Game.h"
#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"
#include "render/SpriteRenderer.h"
#include "scenes/BoostPanel.h"
#include "scenes/SceneLookup.h"
#include "ui/UiWidgets.h"

using namespace scene_lookup;

namespace {
const SkinDefinition* RequireSkin(const std::string& name) {
  const SkinDefinition* s = RigLibrary::Get().FindSkin(name);
  if (!s) throw std::runtime_error("the Infi_Arena scene needs the skin \"" + name + "\"");
  return s;
}
}  // namespace

void BuildInfiArenaScene(Scene& scene) {
  scene.CreateObject("First_Save_Game")->AddComponent<First_Save_Game>();
  // Finished here, ahead of the layout, so the first-save step comes before the arena number is
  // read from the profile below.
  scene.FinishCreation();
  GameObject* layout = Engine::Get().resources().Instantiate(scene, "Infi_Arena_Layout", {0, 0, 0});
  Boost_Buff_Controller* boost = WireBoostPanel(scene, *layout);

  auto* c = RequireOn<Infi_Arena_choose_Level_Controller>(scene, "Infi_Arena_choose_Level_Controller");
  c->play_Arena_Infi_Button = RequireOn<Button>(scene, "play_Arena_Infi_Button");
  // The button and its picture sit on the same object, so both lookups use one name. The player
  // figure does likewise with its Animator and Rig.
  c->play_Arena_Infi_Image = RequireOn<Image>(scene, "play_Arena_Infi_Button");
  c->banner_Text = RequireOn<Text>(scene, "banner_Text");
  c->banner_Level_Text = RequireOn<Text>(scene, "banner_Level_Text");
  c->reward_Arena_Object = Require(scene, "reward_Arena_Object");
  c->reward_Infinity_Object = Require(scene, "reward_Infinity_Object");
  c->arena_Reward_Gold_Text = RequireOn<Text>(scene, "arena_Reward_Gold_Text");
  c->arena_Reward_Ball_Text = RequireOn<Text>(scene, "arena_Reward_Ball_Text");
  c->arena_Reward_Gem_Text = RequireOn<Text>(scene, "arena_Reward_Gem_Text");
  c->player_Ani = RequireOn<Animator>(scene, "player_Ani");
  c->boss_Ani = RequireOn<Animator>(scene, "boss_Ani");
  c->player_Sprite_Ren = RequireOn<Rig>(scene, "player_Ani");
  // Addresses of the nine numbered fields, so a loop can fill them. The list must stay as long as
  // kForms: with a larger kForms the spare slots would be null and the loop would write through
  // them.
  const SkinDefinition** forms[Infi_Arena_choose_Level_Controller::kForms] = {
      &c->player_Sprite_1, &c->player_Sprite_2, &c->player_Sprite_3, &c->player_Sprite_4, &c->player_Sprite_5,
      &c->player_Sprite_6, &c->player_Sprite_7, &c->player_Sprite_8, &c->player_Sprite_9};
  for (std::size_t f = 0; f < Infi_Arena_choose_Level_Controller::kForms; ++f)
    *forms[f] = RequireSkin("tranform_Colth_" + std::to_string(f + 1));
  // The array's own size sets how many indexed objects the layout must hold.
  for (std::size_t i = 0; i < c->boss_Shadow_Color.size(); ++i)
    c->boss_Shadow_Color[i] = RequireOn<SpriteRenderer>(scene, Indexed("boss_Shadow_Color", i));

  // The boss on show is the one the next arena fight calls.
  const int arena = std::clamp(Profile_Store::GetInt(ProfileKeys::kArena), 1, LevelRules::kArenaLevels);
  // "foe_boss_" with two digits and the terminator takes 12 of the 16 characters. A stored arena
  // of 0 is clamped to 1 and gives "foe_boss_01".
  char skin[16];
  std::snprintf(skin, sizeof skin, "foe_boss_%02d", arena);
  RequireOn<Rig>(scene, "Pose")->ApplySkin(*RequireSkin(skin));

  // The panel's controller opens the panel when it starts here, so it sleeps until the player
  // asks to fight; later presses (after going back from the panel) open it again.
  boost->gameObject->SetActive(false);
  // The object is made active before the panel is opened, since it was put to sleep just above.
  // The listener holds a plain pointer, so the controller has to live as long as the button.
  c->play_Arena_Infi_Button->clickListeners.push_back([boost] {
    boost->gameObject->SetActive(true);
    boost->Open_Choose_Buff_Object();
    boost->Add_Sound_Sellect_Menu();
  });
}
