#pragma once

class Scene;

// The story select "Level": the chapter pager with its fifteen level buttons, and the boost panel
// a level button opens.
void BuildLevelScene(Scene& scene);
