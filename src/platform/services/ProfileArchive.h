#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/KeyValueStore.h"

// The file a player's progress travels in from one device to another: a few lines of text, then
// the profile's SQLite image, byte for byte.
//
//   STRIKELINE PROGRESS 1          what the file is, and the version of this layout
//   game 0.1.0                     the game that wrote it
//   exported 2026-12-25T01:30:00Z  when (UTC)
//   size 12288                     the image's length in bytes
//   fnv1a64 8c2f...                the image's checksum (64-bit FNV-1a, 16 hex digits)
//   (an empty line)
//   the image
//
// The lines come first so that a file from a newer game, a file cut short or a file with one
// byte changed is told apart, with its own reason, before SQLite reads a byte of it; and the
// image is only ever opened in memory, so looking at a file the player hands us leaves nothing
// beside it and cannot change it.
namespace ProfileArchive {

inline constexpr int kFormat = 1;
// Far past any real profile (a few pages); a bigger file is refused before it is read.
inline constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

struct Header {
  int format = kFormat;
  std::string gameVersion;
  std::string exportedAt;  // ISO 8601, UTC
};

std::string Pack(const Header& header, std::string_view image);
// Splits a file into its header and image. False with a plain reason when the file is not one of
// ours, comes from a newer game, is cut short or longer than it says, or fails its checksum.
bool Unpack(std::string_view bytes, Header* header, std::string_view* image, std::string* why);

// A consistent copy of the profile file at `path` while a game may be writing it (SQLite's online
// backup, in one read of the whole file), as the image of a database that keeps no journal.
bool Snapshot(const std::string& path, std::string* image, std::string* why);

// Opens an image in memory and reads it under the rules every profile is opened with. False with
// the reason when they would move it aside or read any row of it as something else than stored:
// progress that changes on the way is not taken.
bool ReadImage(std::string_view image, std::vector<KeyValueStore::Entry>* rows, std::string* why);

// Reads a whole file of at most kMaxFileBytes.
bool ReadFile(const std::string& path, std::string* bytes, std::string* why);
// Writes `bytes` to `path` so that a crash leaves the old file or the whole new one: a file
// beside it, flushed to the disk, renamed over it, and the folder flushed.
bool WriteFileDurably(const std::string& path, std::string_view bytes, std::string* why);

std::string UtcNowIso();

}  // namespace ProfileArchive
