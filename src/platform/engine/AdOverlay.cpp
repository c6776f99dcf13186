/*
 * Mirrors the provider's on-screen ad into the running scene. Sync compares the provider's state
 * with what is shown and builds, updates or drops the card; the card's buttons act on the
 * provider, and the next Sync follows its new state. The card is remembered as a handle and
 * resolved on each use, because a scene switch can remove the object.
 */
#include "engine/AdOverlay.h"

#include <cmath>
#include <cstdio>

#include "audio/AudioModel.h"
#include "audio/AudioSource.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "services/LocalAdProvider.h"
#include "ui/InputMap.h"
#include "ui/UiWidgets.h"

namespace {
constexpr int kFeatures = 4;

template <class T>
T* Find(GameObject& root, const char* name) {
  GameObject* o = root.FindDescendant(name);
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

GameObject* AdOverlay::Card(Scene* scene) const {
  // A handle only means something in the scene that made it, so another scene yields null here and
  // Sync builds a fresh card there.
  if (!scene || scene != scene_ || card_.IsNull()) return nullptr;
  // The name guards against a later scene that reuses the old one's address and slot numbers.
  GameObject* o = scene->Resolve(card_);
  return o && !o->IsDestroyed() && o->name == kCardTemplate ? o : nullptr;
}

void AdOverlay::DropCard(Scene* scene) {
  if (GameObject* card = Card(scene)) {
    card->SetActive(false);  // gone from this frame on; the object itself goes at the tick's end
    scene->Destroy(card);
  }
  card_ = {};
  scene_ = nullptr;
  shownAd_ = 0;
  // Sync computes -1 or more, so -2 makes sure a new card gets its text written on its first Sync.
  shownSeconds_ = -2;
}

GameObject* AdOverlay::Build(Scene& scene, LocalAdProvider& ads, Resources& resources, AdId ad) {
  DropCard(&scene);
  if (!resources.Has(kCardTemplate)) return nullptr;  // engine tests without the game's content
  GameObject* card = resources.Instantiate(scene, kCardTemplate, {500, 300, 0});
  card_ = card->handle();
  scene_ = &scene;
  shownAd_ = ad;
  char name[32];
  for (int i = 0; i < kFeatures; ++i) {
    std::snprintf(name, sizeof name, "ad_Feature[%d]", i);
    // The ad's id picks the one feature left on: id 6 gives 6 % 4 = 2, so ad_Feature[2] shows.
    if (GameObject* f = card->FindDescendant(name)) f->SetActive(static_cast<int>(ad % kFeatures) == i);
  }
  if (auto* close = Find<Button>(*card, kCloseButton))
    close->clickListeners.push_back([this, &scene, &ads] { Close(&scene, ads); });
  if (auto* open = Find<Button>(*card, "Open_Ad_Button"))
    open->clickListeners.push_back([&ads] { ads.ClickOnScreen(); });
  return card;
}

void AdOverlay::Sync(Scene* scene, LocalAdProvider& ads, InputMap& input, AudioModel& audio, Resources& resources) {
  const LocalAdProvider::Screen* screen = ads.OnScreen();
  if (!screen) {
    if (up_) {
      DropCard(scene);
      input.SetCovered(scene, false);
      audio.SetDuck(AudioSource::Music, 0);
      up_ = false;
    }
    return;
  }
  // Repeated on every Sync while the ad lasts, so a scene that has just replaced another is
  // covered too.
  up_ = true;
  input.SetCovered(scene, true);
  audio.SetDuck(AudioSource::Music, kMusicDuckDb);
  if (!scene) return;
  GameObject* card = Card(scene);
  if (!card || shownAd_ != screen->ad) card = Build(*scene, ads, resources, screen->ad);
  if (!card) return;

  if (GameObject* close = card->FindDescendant(kCloseButton)) close->SetActive(screen->closable);
  const bool rewarded = screen->format == AdFormat::Rewarded;
  // Rounded up, so 2.4 s left shows 3 and 0 appears only when the time is up. -1 means no
  // countdown: a plain ad, or a reward already earned.
  const int seconds =
      !rewarded || screen->closable ? -1 : std::max(0, static_cast<int>(std::ceil(screen->rewardAt - ads.Now())));
  if (seconds == shownSeconds_) return;  // the text changes once a second, not every tick
  shownSeconds_ = seconds;
  if (auto* t = Find<Text>(*card, "ad_Countdown_Text")) {
    char buf[48];
    int n = 0;
    if (!rewarded)
      n = std::snprintf(buf, sizeof buf, "Advert");
    else if (seconds < 0)
      n = std::snprintf(buf, sizeof buf, "Reward earned!");
    else
      n = std::snprintf(buf, sizeof buf, "Reward in %d", seconds);
    t->SetText(std::string_view(buf, n > 0 ? static_cast<std::size_t>(n) : 0));
  }
}

bool AdOverlay::Close(Scene* scene, LocalAdProvider& ads) {
  if (!ads.CloseOnScreen()) return false;
  // The card goes at once; the next Sync lifts the cover and the music.
  if (GameObject* card = Card(scene)) card->SetActive(false);
  return true;
}

bool AdOverlay::IsCard(const GameObject& object) const {
  const GameObject* card = Card(&object.scene());
  // Climbs through the parents, so a label deep inside the card counts too; without a card the
  // loop ends at once.
  for (const GameObject* o = &object; o && card; o = o->parent())
    if (o == card) return true;
  return false;
}
