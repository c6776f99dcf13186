#include "services/FreeMemory.h"

#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
#include <malloc.h>
#define STRIKELINE_GLIBC_MALLOC 1
#endif

void FreeMemory::GiveBack() {
#ifdef STRIKELINE_GLIBC_MALLOC
  malloc_trim(0);
#endif
}

std::size_t FreeMemory::Held() {
#ifdef STRIKELINE_GLIBC_MALLOC
  // Free chunks of every pool, and the free top of each; memory mapped for one large block is
  // in use until freed, when it goes straight back.
  return mallinfo2().fordblks;
#else
  return 0;
#endif
}
