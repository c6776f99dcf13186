#include "scenes/GameComponents.h"

void RegisterGameComponents() {}
