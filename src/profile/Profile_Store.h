#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The one wrapper through which the game reads, writes and flushes the profile. An absent key
// reads as 0 or as the empty text. Every operation that writes ends with Save(), which flushes
// its whole batch in one transaction.
class Profile_Store {
 public:
  static std::int32_t GetInt(std::string_view key);
  // A level or progress key held to the range play can reach (ProfileKeys::KeyInfo), so that a
  // stored 2147483647 cannot overflow the sums built on it. The stored value is left as it is;
  // a key without a range reads as GetInt does.
  static std::int32_t GetLevel(std::string_view key);
  static std::string GetString(std::string_view key);
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetString(std::string_view key, std::string_view value);
  // False when the batch could not be stored; KeyValueStore::saveProblem() then says why.
  static bool Save();
  // Keys the profile holds, counting rows that could not be read.
  static std::size_t StoredKeys();
  // Keeps a copy of the profile aside before it is set up afresh, and tells the player; false
  // (with the cause) when no copy could be made.
  static bool KeepCopyBeforeReset(std::string* failure);
};
