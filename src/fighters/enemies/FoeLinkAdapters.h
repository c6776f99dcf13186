#pragma once
#include "fighters/enemies/FoeLinks.h"

class GameObject;

// Finds what a foe talks to on the battle's and the player's objects: the switched-on component
// that speaks the foes' links (the battle's orchestrator, the player fighter, test stand-ins).
// Null when the object has none.
FoeBattle* ResolveFoeBattle(GameObject* o);
FoeTarget* ResolveFoeTarget(GameObject* o);
