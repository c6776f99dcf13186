#pragma once
#include <cstddef>

// Memory the allocator holds but nothing uses. A thread that loads content and then ends leaves
// its allocator's pool behind, and what the load freed in it (parsed documents, scratch text) is
// never reused by the threads that go on: handing it back to the system is the only way it stops
// counting against the game.
class FreeMemory {
 public:
  // Gives every free page the allocator holds back to the system; they come back zeroed if asked
  // for again. Nothing where the allocator cannot.
  static void GiveBack();
  // Bytes the allocator holds free in all its pools (0 where it cannot tell).
  static std::size_t Held();
};
