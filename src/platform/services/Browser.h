#pragma once
#include <string_view>

// Opens a web address in the system browser. The engine installs the opener of its backend (the
// window's system opener; headless only logs), so the services below the engine never see it.
struct Browser {
  using Opener = void (*)(std::string_view url);
  static void SetOpener(Opener opener);
  static void Open(std::string_view url);
};
