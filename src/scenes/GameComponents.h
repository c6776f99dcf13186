#pragma once

// Binds every game class's operations by name and registers the game's component types for
// content, once at start-up.
void RegisterGameComponents();
