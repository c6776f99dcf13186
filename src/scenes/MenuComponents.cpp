/*
 * Connects the menu classes to content in two ways: operations are bound by name, and each
 * component type gets a builder that reads its content node. The hub and the two switches take
 * settings from that node and check them while building, so a bad sound or picture name fails at
 * the node concerned. The other builders just add their component.
 */
#include "scenes/MenuComponents.h"

#include <string>

#include "audio/AudioModel.h"
#include "core/Content.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "engine/Engine.h"
#include "menus/Music_Controller.h"
#include "menus/Progress_Transfer_Buttons.h"
#include "menus/Sound_Music_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "progression/Upgrade_Controller.h"
#include "render/StyleSheet.h"
#include "shop/Time_Controller.h"

namespace {

// The hub's three sounds from the sound bank. A build without a bank (unit tests) plays
// nothing; with one, a name it lacks is a content error.
void BuildHub(GameObject& o, const ContentNode& n) {
  auto* hub = o.AddComponent<Z_Main_Menu_Ui_Controller>();
  AudioModel& audio = Engine::Get().audio();
  const bool haveBank = !audio.Clips().empty();
  ContentNode clips = n["menu_Audi_Clip"];
  // The count is checked before any entry is read, so the loop below can index the list by the
  // array's size.
  if (clips.Size() != hub->menu_Audi_Clip.size()) clips.Fail("needs exactly 3 sounds: level-up, button, coin");
  for (std::size_t i = 0; i < hub->menu_Audi_Clip.size(); ++i) {
    const std::string name = clips.At(i).String();
    hub->menu_Audi_Clip[i] = audio.FindClip(name);
    // Fails on the single entry rather than the list, so the error points at the name that was not
    // found. With an empty bank the clip is left null.
    if (!hub->menu_Audi_Clip[i] && haveBank) clips.At(i).Fail("no sound named \"" + name + "\"");
  }
}

// Reads a shape name from the node, or takes the fallback when the key is absent. The fallback is
// checked against the style sheet too, so the sheet has to be loaded before a switch is built.
std::string Picture(const ContentNode& n, const char* key, const char* fallback) {
  std::string shape = n.String(key, fallback);
  if (!StyleSheet::Get().FindShape(shape)) n[key].Fail("the style sheet has no shape \"" + shape + "\"");
  return shape;
}

void BuildMusicSwitch(GameObject& o, const ContentNode& n) {
  auto* m = o.AddComponent<Music_Controller>();
  m->spriteNomar = Picture(n, "spriteNomar", "switch_on");
  m->spriteMute = Picture(n, "spriteMute", "switch_off");
}

// Uses the same two keys and fallbacks as the music switch, so both look alike unless the content
// says otherwise.
void BuildSoundSwitch(GameObject& o, const ContentNode& n) {
  auto* m = o.AddComponent<Sound_Music_Controller>();
  m->spriteNomar = Picture(n, "spriteNomar", "switch_on");
  m->spriteMute = Picture(n, "spriteMute", "switch_off");
}

void BuildUpgrades(GameObject& o, const ContentNode&) { o.AddComponent<Upgrade_Controller>(); }

void BuildTimer(GameObject& o, const ContentNode&) { o.AddComponent<Time_Controller>(); }

void BuildProgressTransfer(GameObject& o, const ContentNode&) { o.AddComponent<Progress_Transfer_Buttons>(); }

}  // namespace

// The registered strings are what content writes as a component's type, so renaming one means
// changing the templates that use it.
void RegisterMenuComponents() {
  Z_Main_Menu_Ui_Controller::BindOperations();
  Upgrade_Controller::BindOperations();
  Time_Controller::BindOperations();
  Music_Controller::BindOperations();
  Sound_Music_Controller::BindOperations();
  Progress_Transfer_Buttons::BindOperations();
  ComponentFactory::Register("Z_Main_Menu_Ui_Controller", BuildHub);
  ComponentFactory::Register("Upgrade_Controller", BuildUpgrades);
  ComponentFactory::Register("Time_Controller", BuildTimer);
  ComponentFactory::Register("Music_Controller", BuildMusicSwitch);
  ComponentFactory::Register("Sound_Music_Controller", BuildSoundSwitch);
  ComponentFactory::Register("Progress_Transfer_Buttons", BuildProgressTransfer);
}
