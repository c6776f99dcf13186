/*
 * Runs the registration of each group of game classes in one call. RegisterGame calls it before
 * LoadGameContent, because the clips and templates loaded there refer to operations and component
 * types by name.
 */
#include "scenes/GameComponents.h"

#include "fighters/enemies/Boss_Collider.h"
#include "fighters/enemies/Boss_Controller.h"
#include "fighters/enemies/Boss_Skill_3.h"
#include "fighters/enemies/Monter_Collider.h"
#include "fighters/enemies/Monter_Controller.h"
#include "fighters/player/Ball_1_Skill_Run.h"
#include "fighters/player/Player_Collider.h"
#include "fighters/player/Player_Controller.h"
#include "fighters/player/Player_Skill_3_Run.h"
#include "scenes/BattleComponents.h"
#include "scenes/MenuComponents.h"
#include "scenes/QuestBoard.h"
#include "scenes/SelectComponents.h"
#include "scenes/SettingsComponents.h"
#include "scenes/ShopComponents.h"

void RegisterGameComponents() {
  RegisterMenuComponents();
  RegisterQuestComponents();
  RegisterBattleComponents();
  RegisterSelectComponents();
  RegisterSettingsComponents();
  // The fighter classes are listed one by one, each through its own static BindOperations. A new
  // fighter class whose operations are named by clips or layouts needs its call added here.
  Ball_1_Skill_Run::BindOperations();
  Monter_Controller::BindOperations();
  Monter_Collider::BindOperations();
  Boss_Controller::BindOperations();
  Boss_Collider::BindOperations();
  Boss_Skill_3::BindOperations();
  Player_Controller::BindOperations();
  Player_Collider::BindOperations();
  Player_Skill_3_Run::BindOperations();
  RegisterAdsAndShopComponents();
}
