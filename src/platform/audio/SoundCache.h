#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The synthesized sounds kept in a file, so that a start reads them instead of making them again
// (making them all is a few hundred million instructions on the cores the start needs). The file
// names the sound bank it was made from (a digest of the bank's text and of the build) and every
// clip in order; any other file, a damaged or half-written one included, is not used, and the
// sounds are made and the file written anew.
class SoundCache {
 public:
  // The key of a bank's text for this build.
  static std::uint64_t Key(std::string_view bankText);
  // Reads the samples of `names`, in order, into `out`; false, with `out` empty, unless the file
  // is exactly the one for `key` and these names.
  static bool Read(const std::string& file, std::uint64_t key, const std::vector<std::string>& names,
                   std::vector<std::vector<std::int16_t>>& out);
  // Writes the file beside its place and then moves it there, so a reader never sees half of it.
  static bool Write(const std::string& file, std::uint64_t key, const std::vector<std::string>& names,
                    const std::vector<std::vector<std::int16_t>>& samples);
};
