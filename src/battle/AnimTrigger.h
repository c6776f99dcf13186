#pragma once
#include <string_view>

class GameObject;

// Fires `trigger` on the Animator of an animated object (banners, bars, pops, flashes). An
// object without one, or a null one, is skipped: a scene may leave a decoration unanimated.
void FireAnimTrigger(GameObject* target, std::string_view trigger);
