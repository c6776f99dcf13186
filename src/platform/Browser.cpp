#include "Browser.h"

#include <string>

#include "Backend.h"
#include "Engine.h"
#include "Log.h"

void Browser::Open(std::string_view url) {
  // Only web addresses: a content or setting typo must never hand a local path or a scheme
  // that runs something to the system's opener.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Line("browser: refused to open \"" + std::string(url) + "\" (not an http(s) address)");
    return;
  }
  Engine::Get().backend().OpenUrl(url);
}
