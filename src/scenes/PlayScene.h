#pragma once

#include <vector>

#include "core/SceneManager.h"

// The battle scene "Play": the first-run step, then the battle's world, display and screens from
// the "Play_Scene" template, wired to the orchestrator. In steps, so that a loading screen can
// spread the build over several frames.
std::vector<SceneManager::Builder> PlaySceneSteps();
