#pragma once
#include <string>
#include <string_view>

// Where the profile lives by default: the per-user data folder the window toolkit would choose
// ($XDG_DATA_HOME/strikeline, else ~/.local/share/strikeline), created if missing. Throws
// std::runtime_error naming the folder if it cannot be created.
std::string DefaultProfilePath();

// Hands what was just saved to the storage that outlives the program where the file system alone
// does not: in the browser the profile folder is a copy of IndexedDB, written back here. Elsewhere
// a committed file is already kept, and this does nothing.
void KeepSavedFiles();

// The time now in UTC, written through strftime's `format`.
std::string UtcNowText(const char* format);
// The time now in UTC as "YYYYmmdd-HHMMSS", for the names of files the game writes for the player.
inline std::string UtcFileStamp() { return UtcNowText("%Y%m%d-%H%M%S"); }

// A free name beside `path` for a copy kept aside: PATH.TAG-YYYYmmdd-HHMMSS, with "-N" added while
// that name is taken, so a kept copy never replaces an older one.
std::string KeptCopyPath(const std::string& path, std::string_view tag);
