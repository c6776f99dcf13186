/*
 * Maps a gender to a lowercase literal, with "unknown" for any value outside the cases.
 */
#include "services/AdRequest.h"

const char* AdGenderName(AdRequest::Gender gender) {
  switch (gender) {
    case AdRequest::Gender::Male:
      return "male";
    case AdRequest::Gender::Female:
      return "female";
    case AdRequest::Gender::Unknown:
      break;
  }
  return "unknown";
}
