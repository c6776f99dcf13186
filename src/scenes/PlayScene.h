#pragma once

#include <span>
#include <vector>

#include "core/SceneManager.h"

// The battle scene "Play": the first-run step, then the battle's world, drops, hit effects, display
// and screens from their templates under one "Play_Scene" object, wired to the orchestrator. In
// steps, so that a loading screen can spread the build over several frames.
std::vector<SceneManager::Builder> PlaySceneSteps();
// The templates the battle's layout is built from, in order. They refer to each other (the
// display's buttons call the orchestrator of the world part), so they build only together.
std::span<const char* const> PlayLayoutParts();
