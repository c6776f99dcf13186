#include "services/FileExchange.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
// Where the page writes the picked file (web/page.js) before it tells us.
constexpr const char* kPickedPath = "/picked.progress";
bool g_picked = false;
}  // namespace

#ifdef __EMSCRIPTEN__
// Called by the page once the picked file is in place.
extern "C" EMSCRIPTEN_KEEPALIVE void strikeline_file_picked() { g_picked = true; }
#endif

namespace FileExchange {

bool InBrowser() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

bool Offer(const std::string& name, std::string_view bytes) {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT(
             {
               if (!Module.offerDownload) return 0;
               Module.offerDownload(UTF8ToString($0), HEAPU8.slice($1, $1 + $2));
               return 1;
             },
             name.c_str(), bytes.data(), bytes.size()) != 0;
#else
  (void)name;
  (void)bytes;
  return false;
#endif
}

bool AskForFile() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT(
             {
               if (!Module.pickFile) return 0;
               Module.pickFile(UTF8ToString($0));
               return 1;
             },
             kPickedPath) != 0;
#else
  return false;
#endif
}

std::string TakePicked() {
  if (!g_picked) return {};
  g_picked = false;
  return kPickedPath;
}

}  // namespace FileExchange
