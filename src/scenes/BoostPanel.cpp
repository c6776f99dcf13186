/*
 * Fills the fields of the scene's boost controller by finding objects by name, so the layout has
 * to be instantiated before this runs. RequireOn gets a component of the named object and Require
 * the object itself. The scene builders call it first, then hand the returned controller to
 * whatever opens the panel.
 */
#include "scenes/BoostPanel.h"

#include "audio/AudioModel.h"
#include "audio/AudioSource.h"
#include "menus/Boost_Buff_Controller.h"
#include "render/Camera.h"
#include "scenes/SceneLookup.h"
#include "ui/UiWidgets.h"

using namespace scene_lookup;

Boost_Buff_Controller* WireBoostPanel(Scene& scene, GameObject& layout) {
  auto* boost = RequireOn<Boost_Buff_Controller>(scene, "Boost_Buff_Controller");
  boost->audio_Ui = RequireOn<AudioSource>(scene, "Boost_Buff_Controller");
  if (AudioModel* audio = scene.services().audio) boost->audio_Ui->clip = audio->FindClip("click");
  boost->levelLoadScene = Require(scene, "levelLoadScene");
  boost->choose_Buff_Object = Require(scene, "choose_Buff_Object");
  for (std::size_t i = 0; i < Boost_Buff_Controller::kBoosts; ++i) {
    boost->buff_Button[i] = RequireOn<Button>(scene, Indexed("buff_Button", i));
    boost->buff_Icon_Image[i] = RequireOn<Image>(scene, Indexed("buff_Icon_Image", i));
    boost->buff_Red_Watched_Icon[i] = "boost_icon_earned";
    boost->buff_White_Watched_Icon[i] = "boost_icon_open";
    boost->watch_Video_Object[i] = Require(scene, Indexed("watch_Video_Object", i));
  }
  boost->load_Covered_Objects.push_back(boost->choose_Buff_Object);
  // Looks at direct children of the layout, so a part goes under the overlay as a whole.
  // choose_Buff_Object was added by hand above because this loop skips Boost_Panel.
  for (GameObject* part : layout.children())
    if (part->name != "Boost_Panel" && !part->GetComponent<Camera>()) boost->load_Covered_Objects.push_back(part);
  boost->load_Progress_Slider = RequireOn<Slider>(scene, "load_Progress_Slider");
  boost->load_Progress_Text = RequireOn<Text>(scene, "load_Progress_Text");
  boost->buff_Hint_Text = RequireOn<Text>(scene, "buff_Hint");
  // Keeps the hint as the layout words it, so it has to be read before anything writes to that
  // text.
  boost->buff_Hint = boost->buff_Hint_Text->text();
  return boost;
}
