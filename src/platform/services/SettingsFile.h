#pragma once
#include <string>
#include <vector>

#include "services/Settings.h"

// This run's settings file: where a change is written, and how.
//
// A save never leaves half a file: the text goes to a temporary file beside it, which is synced,
// renamed over the old one, and the folder synced, so a crash or a full disk at any moment leaves
// the old file or the new one. A file the game cannot write back whole (not JSON, not an object,
// or one with comments a rewrite would drop) is never overwritten: the first save renames it
// aside, with the time in its name, and says so in the log.
class SettingsFile {
 public:
  // Reads the file at `path` (beside the profile) and makes it this run's: its settings become
  // current and later changes are written there. Returns what was wrong with it, to be logged.
  static std::vector<std::string> Open(const std::string& path);
  // No file for this run: changes apply but are not written (unit tests, the balance lab).
  static void Close();
  static const std::string& Path();

  // Writes `settings` to this run's file; false (and a log line naming the file and the reason)
  // when it could not.
  static bool Save(const Settings& settings);

  // The atomic replace on its own.
  static bool WriteAtomically(const std::string& path, const std::string& text, std::string* error);
  // Renames `path` to a free name with `tag` and the UTC time in it; the new name, or empty.
  static std::string SetAside(const std::string& path, const std::string& tag, std::string* error);
};
