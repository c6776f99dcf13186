/*
 * Makes the quest board available to content and connects its widgets once a scene exists.
 * RegisterQuestComponents binds the claim operations and registers a builder that adds the board
 * and takes its two lock pictures from the content node. WireQuestBoard works later on the built
 * scene: it finds the board, fills its widget arrays row by row from indexed object names, and
 * attaches the claim calls. The helpers throw on a missing object or component, so a gap in the
 * layout shows up while wiring.
 */
#include "scenes/QuestBoard.h"

#include <stdexcept>
#include <string>

#include "animation/Animator.h"
#include "core/Bindings.h"
#include "core/Content.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "quests/Quest_Controller.h"
#include "render/StyleSheet.h"
#include "ui/UiWidgets.h"

namespace {

// An absent key falls back to the caller's value, and that fallback is checked against the style
// sheet too, so a bad default is reported like a bad entry.
std::string Picture(const ContentNode& n, const char* key, const std::string& fallback) {
  std::string shape = n.String(key, fallback);
  if (!StyleSheet::Get().FindShape(shape)) n[key].Fail("the style sheet has no shape \"" + shape + "\"");
  return shape;
}

void BuildBoard(GameObject& o, const ContentNode& n) {
  auto* board = o.AddComponent<Quest_Controller>();
  // The component's own initial picture serves as the fallback, so content names a picture only to
  // change it.
  board->lock_Quest = Picture(n, "lock_Quest", board->lock_Quest);
  board->unlock_Quest = Picture(n, "unlock_Quest", board->unlock_Quest);
}

GameObject* Require(Scene& scene, const std::string& name) {
  GameObject* o = scene.FindAnyByName(name);
  if (!o) throw std::runtime_error("the quest board's layout has no object \"" + name + "\"");
  return o;
}

template <class T>
T* RequireOn(Scene& scene, const std::string& name) {
  T* c = Require(scene, name)->GetComponent<T>();
  if (!c) throw std::runtime_error("the quest board's \"" + name + "\" lacks the expected component");
  return c;
}

std::string Row(const char* field, int r) { return std::string(field) + "[" + std::to_string(r) + "]"; }

}  // namespace

void RegisterQuestComponents() {
  Quest_Controller::BindOperations();
  ComponentFactory::Register("Quest_Controller", BuildBoard);
}

void WireQuestBoard(Scene& scene) {
  auto* board = scene.FindComponent<Quest_Controller>();
  if (!board) return;
  board->notice_Quest_Object = Require(scene, "notice_Quest_Object");
  for (int r = 0; r < Quest_Controller::kRows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    board->earn_Quest_Effect_Ani[i] = RequireOn<Animator>(scene, Row("earn_Quest_Effect_Ani", r));
    board->bg_Quest_Image[i] = RequireOn<Image>(scene, Row("bg_Quest_Image", r));
    board->level_Need_Value_Quest_Text[i] = RequireOn<Text>(scene, Row("level_Need_Value_Quest_Text", r));
    board->quest_Clam_Image[i] = RequireOn<Image>(scene, Row("quest_Clam_Image", r));
    board->quest_Clam_Button[i] = RequireOn<Button>(scene, Row("quest_Clam_Button", r));
    // Rows count from 0 but the operations from 1, so row 0 calls Clam_Quest_1. The call is
    // appended, so wiring the same board twice would make one click claim twice.
    board->quest_Clam_Button[i]->onClick.push_back(
        BoundCall::Resolve(*board->gameObject, "Clam_Quest_" + std::to_string(r + 1)));
    board->quest_Rewards_Text[i] = RequireOn<Text>(scene, Row("quest_Rewards_Text", r));
    board->quest_Slider[i] = RequireOn<Slider>(scene, Row("quest_Slider", r));
    board->quest_Slider_Text[i] = RequireOn<Text>(scene, Row("quest_Slider_Text", r));
  }
}
