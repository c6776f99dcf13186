#include "services/Browser.h"

#include <string>

#include "services/Log.h"

namespace {
Browser::Opener g_opener = nullptr;
}

void Browser::SetOpener(Opener opener) { g_opener = opener; }

void Browser::Open(std::string_view url) {
  // Only web addresses: a content or setting typo must never hand a local path or a scheme
  // that runs something to the system's opener.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Line("browser: refused to open \"" + std::string(url) + "\" (not an http(s) address)");
    return;
  }
  if (g_opener) {
    g_opener(url);
  } else {
    Log::Line("browser: nothing can open \"" + std::string(url) + "\" here");
  }
}
