#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class MappedFile;

// The synthesized sounds kept in a file, so that a start reads them instead of making them again
// (making them all is a few hundred million instructions on the cores the start needs). The file
// names the sound bank it was made from (a digest of the bank's text and of the build), every
// clip in order and a checksum of all it holds; any other file, a damaged, cut or half-written
// one included, is not used, and the sounds are made and the file written anew.
//
// A good file is not read into memory: its samples are played from a read-only mapping of it,
// so a start costs one pass over it (the checksum) and a sound's pages are only held once it
// has been played.
class SoundCache {
 public:
  // The samples of one good file, each clip's straight from the file.
  struct Sounds {
    std::shared_ptr<const MappedFile> file;
    std::vector<std::span<const std::int16_t>> clips;  // in the order of the names
  };

  // The key of a bank's text for this build.
  static std::uint64_t Key(std::string_view bankText);
  // The samples of `names`, in order; null unless the file is exactly the one for `key` and
  // these names, whole, with nothing added and its checksum right.
  static std::shared_ptr<const Sounds> Open(const std::string& file, std::uint64_t key,
                                            const std::vector<std::string>& names);
  // Writes the file beside its place and then moves it there, so a reader never sees half of it.
  static bool Write(const std::string& file, std::uint64_t key, const std::vector<std::string>& names,
                    const std::vector<std::vector<std::int16_t>>& samples);
};
