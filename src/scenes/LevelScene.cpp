/*
 * Builds the story level select from its layout and links three parts: the pager, the level
 * buttons and the boost panel. The pager gets its widgets and a list of the buttons, while each
 * button gets the pager, the boost controller and its own number text and lock icon.
 */
#include "scenes/LevelScene.h"

#include "animation/Animator.h"
#include "core/Resources.h"
#include "engine/Engine.h"
#include "menus/Level_Controller.h"
#include "menus/Level_State_Code.h"
#include "profile/First_Save_Game.h"
#include "render/SpriteRenderer.h"
#include "scenes/BoostPanel.h"
#include "scenes/SceneLookup.h"
#include "ui/UiWidgets.h"

using namespace scene_lookup;

void BuildLevelScene(Scene& scene) {
  // Whatever the way in, the pager reads an initialised profile and the battle built from here
  // finds one too.
  scene.CreateObject("First_Save_Game")->AddComponent<First_Save_Game>();
  scene.FinishCreation();
  GameObject* layout = Engine::Get().resources().Instantiate(scene, "Level_Layout", {0, 0, 0});
  Boost_Buff_Controller* boost = WireBoostPanel(scene, *layout);

  auto* pager = RequireOn<Level_State_Code>(scene, "Level_State_Code");
  pager->level_BackGround = RequireOn<SpriteRenderer>(scene, "level_BackGround");
  // Stores names counted from 1, so entry 0 is "bg_Chapter_1".
  for (std::size_t k = 0; k < pager->back_Gound_Sprites.size(); ++k)
    pager->back_Gound_Sprites[k] = "bg_Chapter_" + std::to_string(k + 1);
  pager->main_Level_Text = RequireOn<Text>(scene, "main_Level_Text");
  pager->back_Arrow = RequireOn<Image>(scene, "back_Arrow");
  pager->Next_Arrow = RequireOn<Image>(scene, "Next_Arrow");
  pager->level_Ani = RequireOn<Animator>(scene, "level_Grid");
  // The layout has to hold objects for indices 0 to 14 under all three names.
  for (std::size_t i = 0; i < 15; ++i) {
    auto* button = RequireOn<Level_Controller>(scene, Indexed("level_Contro_Code", i));
    button->level_State_Controller = pager;
    button->boost_Code = boost;
    button->text_level = RequireOn<Text>(scene, Indexed("text_level", i));
    button->lock_Icon = Require(scene, Indexed("lock_Icon", i));
    // Added in index order, so position i in the pager's list is the button from
    // level_Contro_Code[i].
    pager->level_Contro_Code.push_back(button);
  }
}
