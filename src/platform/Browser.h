#pragma once
#include <string_view>

// Opens a web address in the system browser (the backend decides how; headless only logs it).
struct Browser {
  static void Open(std::string_view url);
};
