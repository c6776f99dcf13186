/*
 * Chooses where saves live, hands them to the browser page in web builds, and makes names for kept
 * copies. KeptCopyPath builds its names on the UTC clock text that UtcNowText formats.
 */
#include "services/SaveFolder.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

std::string DefaultProfilePath() {
  namespace fs = std::filesystem;
  fs::path base;
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::current_path();
  }
  const fs::path dir = base / "strikeline";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw std::runtime_error("cannot create the save folder " + dir.string() + ": " + ec.message());
  return (dir / "profile.db").string();
}

void KeepSavedFiles() {
#ifdef __EMSCRIPTEN__
  // The page owns the copy (web/page.js); a page without one (a test harness) keeps nothing.
  EM_ASM({
    if (Module.keepProfile) Module.keepProfile();
  });
#endif
}

std::string UtcNowText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[64];
  // strftime returns 0 when the text does not fit, and the buffer is then unspecified, so the
  // result is empty.
  return std::strftime(buf, sizeof buf, format, &tm) ? buf : "";
}

std::string KeptCopyPath(const std::string& path, std::string_view tag) {
  const std::string base = path + "." + std::string(tag) + "-" + UtcFileStamp();
  std::string kept = base;
  std::error_code ec;
  // Tries base, base-1, base-2 and so on; a failed lookup reads as free and ends the loop.
  for (int n = 1; std::filesystem::exists(kept, ec); ++n) kept = base + "-" + std::to_string(n);
  return kept;
}
