#pragma once
#include <cstdint>
#include <string>

#include "core/Component.h"

class GameObject;
class Text;

// Tells the player, in plain words, what happened to their saved progress: a profile kept aside
// (shown once, then not repeated at the next start) and, for as long as it lasts, why progress
// cannot be saved (a read-only file or drive, a full disk). It sits on an object that stays
// active and shows or hides `panel`; the text is rebuilt only when the store's news changes.
class Profile_Notice : public Component {
 public:
  enum class Tells {
    Everything,    // the hub: kept copies and any save problem
    FailedPayout,  // the result screen: only that the battle's rewards were not saved
  };

  void Start() override;
  void Update() override;

  GameObject* panel = nullptr;
  Text* text = nullptr;
  Tells tells = Tells::Everything;

  // The sentences for a save problem such as "the disk is full".
  static std::string CannotSaveSentence(const std::string& problem);
  static std::string FailedPayoutSentence(const std::string& problem);

 private:
  void Refresh();
  std::uint32_t shownGeneration_ = 0;
  bool everRefreshed_ = false;
  bool keptCopiesShown_ = false;
  int updatesShown_ = 0;
};
