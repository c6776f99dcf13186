#pragma once

// Registers the engine's own component types with the template factory, so content can describe
// widgets, renderers, cameras, bodies and areas ({"type": "Text", "text": "Shop", ...}).
void RegisterEngineComponents();
