#pragma once

// The settings panel's component and operations, for the content to name.
void RegisterSettingsComponents();
