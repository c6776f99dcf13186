#pragma once

// Binds the hub's operations by name and registers its component types for content.
void RegisterMenuComponents();
