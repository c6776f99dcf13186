#include "services/SaveFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

std::string DefaultProfilePath() {
  namespace fs = std::filesystem;
  fs::path base;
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
