#pragma once

class Scene;

// The battle scene "Play": the first-run step, then the battle's world, display and screens from
// the "Play_Scene" template, wired to the orchestrator.
void BuildPlayScene(Scene& scene);
