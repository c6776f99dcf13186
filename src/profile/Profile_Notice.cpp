#include "profile/Profile_Notice.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "services/KeyValueStore.h"
#include "ui/Text.h"

std::string Profile_Notice::CannotSaveSentence(const std::string& problem) {
  return "Your progress cannot be saved: " + problem + ".";
}

std::string Profile_Notice::FailedPayoutSentence(const std::string& problem) {
  return "The rewards of this battle could not be saved: " + problem + ".";
}

void Profile_Notice::Start() { Refresh(); }

void Profile_Notice::Update() {
  const KeyValueStore* store = Engine::Get().store();
  if (!store) return;
  if (!everRefreshed_ || store->noticeGeneration() != shownGeneration_) Refresh();
  // A frame drawn with it on screen is the player having seen it: the next start does not
  // repeat it. The first update comes before the first frame, so it is the second that counts.
  if (keptCopiesShown_ && ++updatesShown_ == 2) Engine::Get().store()->MarkNoticeSeen();
}

void Profile_Notice::Refresh() {
  KeyValueStore* store = Engine::Get().store();
  if (!store) return;
  everRefreshed_ = true;
  shownGeneration_ = store->noticeGeneration();
  std::string words;
  if (tells == Tells::Everything) {
    words = store->notice();
    if (!store->saveProblem().empty()) {
      if (!words.empty()) words += ' ';
      words += CannotSaveSentence(store->saveProblem());
    }
  } else if (!store->saveProblem().empty()) {
    words = FailedPayoutSentence(store->saveProblem());
  }
  const bool show = !words.empty();
  if (text && show) text->SetText(words);
  if (panel) panel->SetActive(show);
  keptCopiesShown_ = tells == Tells::Everything && !store->notice().empty() && panel && panel->activeInHierarchy();
}
