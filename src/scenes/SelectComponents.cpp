/*
 * Registers the select scenes' component builders and binds the operations of three of the four
 * types. Level buttons get a builder of their own because they read a stage number from content;
 * the other types share a template that ignores its node.
 */
#include "scenes/SelectComponents.h"

#include "core/Content.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Infi_Arena_choose_Level_Controller.h"
#include "menus/Level_Controller.h"
#include "menus/Level_State_Code.h"

namespace {
template <class T>
void BuildPlain(GameObject& o, const ContentNode&) {
  o.AddComponent<T>();
}

void BuildLevelButton(GameObject& o, const ContentNode& n) {
  auto* c = o.AddComponent<Level_Controller>();
  c->level = n.Int("level");
  if (c->level < 1 || c->level > 15) n["level"].Fail("a level button's stage is 1 to 15");
  // Both numbers start out equal, and only after the range check: a stage of 0 or 16 is reported
  // on its own "level" node.
  c->real_Level = c->level;
}
}  // namespace

void RegisterSelectComponents() {
  Level_State_Code::BindOperations();
  Level_Controller::BindOperations();
  Boost_Buff_Controller::BindOperations();
  ComponentFactory::Register("Level_State_Code", BuildPlain<Level_State_Code>);
  ComponentFactory::Register("Level_Controller", BuildLevelButton);
  ComponentFactory::Register("Boost_Buff_Controller", BuildPlain<Boost_Buff_Controller>);
  ComponentFactory::Register("Infi_Arena_choose_Level_Controller", BuildPlain<Infi_Arena_choose_Level_Controller>);
}
