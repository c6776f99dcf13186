#pragma once
#include <string>
#include <string_view>

// Puts a checked profile image in the place of the profile file, keeping the one it replaces.
//
// The steps, each of which a kill may cut short:
//  1. The current profile is opened and taken out of write-ahead-log mode. SQLite allows that
//     only to the one connection left on the file, which is how a game still playing on it is
//     found (and the import refused); it also folds the log into the file and deletes the log,
//     so no log of the old profile is left to be read into the new one.
//  2. An exclusive lock, held to the end, keeps a game from starting on it until the swap is over.
//  3. A copy of it is written beside it as NAME.before-import-TIMESTAMP, flushed to the disk.
//  4. The new image is written beside it (NAME.import-part), flushed, and renamed over NAME; the
//     folder is flushed. The rename is the one moment the profile changes, and it is atomic.
// Until 4's rename the file is the old profile; after it, the new one.
namespace ProfileSwap {

struct Outcome {
  bool done = false;
  bool inUse = false;  // another program (a game) has the profile open: nothing was changed
  std::string keptAs;  // where the replaced profile was kept (empty when there was none)
  std::string why;     // what went wrong, when not done
};

// `image` must be the image of a database without a write-ahead log (ProfileArchive::ReadImage
// checks it). The caller must not hold the profile open.
Outcome Replace(const std::string& profilePath, std::string_view image);

}  // namespace ProfileSwap
