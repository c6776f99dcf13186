#include "App.h"

#include <cstdio>

int RunApp(int, char**) {
  std::puts("strikeline");
  return 0;
}
