#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "services/KeyValueStore.h"

// Progress that moves to another device: the whole profile written to one file (export), and
// such a file checked and put in the place of the profile (import).
//
// What export writes, import takes, and nothing else: a file passes only when it is one of ours
// from this format or an older one, whole, with a SQLite image the store would open as it is,
// every row a known key of its kind with a value play could have stored, and a finished first
// start. Export runs the same checks on what it is about to write, so a profile that could not
// be brought back is refused at once, on the device that has it, not later on the new one.
class Progress_Transfer {
 public:
  enum class Fault {
    None,
    BadFile,    // the file (or, for export, the profile) is not progress we take: nothing changed
    CannotUse,  // the profile or the file cannot be read or written now (missing, in use, a folder)
  };
  struct Result {
    Fault fault = Fault::None;
    std::string message;  // the reason, or what was done ("... kept as PATH")
    std::string keptAs;   // import: where the replaced profile was kept
    bool ok() const { return fault == Fault::None; }
  };

  // The profile at `profilePath` as the bytes of a progress file. A game may be playing on it.
  static Result ExportBytes(const std::string& profilePath, std::string* bytes);
  // ExportBytes written to `file`, which is never left half written.
  static Result Export(const std::string& profilePath, const std::string& file);
  // Checks the bytes of a progress file; on success `rows` holds what it carries.
  static Result Check(std::string_view bytes, std::vector<KeyValueStore::Entry>* rows);
  // Checks the progress file `file`; on success the message says when it was exported.
  static Result CheckFile(const std::string& file);
  // Checks `file` and puts it in the place of the profile at `profilePath`, the current one kept
  // aside first. Refused while a game has the profile open.
  static Result Import(const std::string& profilePath, const std::string& file);
  // The same for the profile this game is playing on: its store lets go of the file for the swap
  // and opens whichever profile is there afterwards.
  static Result ImportInto(KeyValueStore& store, const std::string& file);

  // The game that writes the files, as their header names it.
  static const char* GameVersion();
};
