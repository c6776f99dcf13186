#pragma once
#include <memory>

#include "fighters/enemies/FoeLinks.h"

class GameObject;

// Finds what a foe talks to on the battle's and the player's objects: a switched-on component
// that speaks the foes' links itself (the player fighter, test stand-ins), or the game's own
// orchestrator, wrapped. The wrapper, when one is needed, lives in `holder`, which the foe owns.
FoeBattle* ResolveFoeBattle(GameObject* o, std::unique_ptr<FoeBattle>& holder);
FoeTarget* ResolveFoeTarget(GameObject* o, std::unique_ptr<FoeTarget>& holder);
