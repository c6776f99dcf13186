#pragma once

class Scene;

// The hub scene "Menu": the first-run initialiser, then the hub's layout and controllers.
void BuildMenuScene(Scene& scene);
