/*
 * Turns content nodes into battle components. Each builder adds one component to the given object
 * and copies its settings from the node, and RegisterBattleComponents ties the builders to the
 * type names under which they are registered. List settings pass through Names, which checks their
 * length and entries, so mistakes in the content are reported while the object is being built.
 */
#include "scenes/BattleComponents.h"

#include <string>
#include <vector>

#include "audio/AudioModel.h"
#include "battle/BG_UI.h"
#include "battle/BackGound_Controller.h"
#include "battle/Camera_Controller.h"
#include "battle/E_Ui_Hp.h"
#include "battle/GameController.h"
#include "battle/Gold_Gem_Drop_Controller.h"
#include "core/Content.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "engine/Engine.h"
#include "menus/UI_Button.h"

namespace {

// Reads a list of names whose length must lie between the two bounds, both included. Equal bounds
// mean an exact count and get their own wording: 47 boss names are reported as "needs exactly 48
// names, has 47".
std::vector<std::string> Names(const ContentNode& n, const char* key, std::size_t atLeast, std::size_t atMost) {
  ContentNode list = n[key];
  const std::size_t size = list.Size();
  if (size < atLeast || size > atMost) {
    if (atLeast == atMost)
      list.Fail("needs exactly " + std::to_string(atLeast) + " names, has " + std::to_string(size));
    list.Fail("needs at least " + std::to_string(atLeast) + " names, has " + std::to_string(size));
  }
  std::vector<std::string> out;
  out.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    std::string s = list.At(i).String();
    // Reported on the entry itself, not on the list, so the message can point at the name in
    // question.
    if (s.empty()) list.At(i).Fail("a name must not be empty");
    out.push_back(std::move(s));
  }
  return out;
}

// The battle's content: who can be fought, what the chapters look like, the two sounds.
void BuildGameController(GameObject& o, const ContentNode& n) {
  auto* gc = o.AddComponent<GameController>();
  // Upper bound for the enemy lists, which may grow beyond their minimum; the boss and background
  // lists below have a fixed length.
  constexpr std::size_t kMany = 1000;
  gc->name_Enemy_Load_1 = Names(n, "name_Enemy_Load_1", 21, kMany);
  gc->name_Enemy_Load_2 = Names(n, "name_Enemy_Load_2", 12, kMany);
  gc->name_Enemy_Load_3 = Names(n, "name_Enemy_Load_3", 8, kMany);
  gc->total_Name_Boss = Names(n, "total_Name_Boss", 48, 48);
  gc->backGround_Sprites = Names(n, "backGround_Sprites", 8, 8);
  // Sounds come from the sound bank loaded at start-up. A build without one (unit tests) has no
  // clips at all and plays nothing; with a bank, a name it lacks is a content error.
  AudioModel& audio = Engine::Get().audio();
  const bool haveBank = !audio.Clips().empty();
  ContentNode clips = n["gameCon_Audio_Clip"];
  const std::vector<std::string> clipNames = Names(n, "gameCon_Audio_Clip", 2, 2);
  for (std::size_t i = 0; i < clipNames.size(); ++i) {
    const AudioClip* clip = audio.FindClip(clipNames[i]);
    if (!clip && haveBank) clips.At(i).Fail("no sound named \"" + clipNames[i] + "\"");
    // A null clip is stored too when there is no bank, so the vector keeps two entries and each
    // sound stays at its position in the content.
    gc->gameCon_Audio_Clip.push_back(clip);
  }
}

void BuildE_Ui_Hp(GameObject& o, const ContentNode& n) {
  auto* e = o.AddComponent<E_Ui_Hp>();
  // The length comes from the component's own constant, so changing kPictures means changing both
  // lists in the content as well.
  e->number_Sprites_nomar_Dame = Names(n, "number_Sprites_nomar_Dame", E_Ui_Hp::kPictures, E_Ui_Hp::kPictures);
  e->number_Sprites_Crit_Dame = Names(n, "number_Sprites_Crit_Dame", E_Ui_Hp::kPictures, E_Ui_Hp::kPictures);
}

void BuildCoin(GameObject& o, const ContentNode& n) {
  auto* c = o.AddComponent<Gold_Gem_Drop_Controller>();
  c->gold_Sprite = n.String("gold_Sprite");
  c->ball_Sprite = n.String("ball_Sprite");
}

void BuildBgUi(GameObject& o, const ContentNode& n) { o.AddComponent<BG_UI>()->pos_End = n.Float("pos_End"); }

// Builder for components that take no settings. The node is left unnamed but kept, so that each
// instantiation has the same signature as the other builders.
template <class T>
void BuildPlain(GameObject& o, const ContentNode&) {
  o.AddComponent<T>();
}

}  // namespace

// Has to run before content that uses these type names is built. The strings are the registered
// names, so renaming a class here does not rename it for the content.
void RegisterBattleComponents() {
  GameController::BindOperations();
  E_Ui_Hp::BindOperations();
  UI_Button::BindOperations();
  ComponentFactory::Register("GameController", BuildGameController);
  ComponentFactory::Register("E_Ui_Hp", BuildE_Ui_Hp);
  ComponentFactory::Register("Gold_Gem_Drop_Controller", BuildCoin);
  ComponentFactory::Register("Camera_Controller", BuildPlain<Camera_Controller>);
  ComponentFactory::Register("BackGound_Controller", BuildPlain<BackGound_Controller>);
  ComponentFactory::Register("BG_UI", BuildBgUi);
  ComponentFactory::Register("UI_Button", BuildPlain<UI_Button>);
}
