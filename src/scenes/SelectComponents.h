#pragma once

// The select scenes' component types and operations: the story pager and its level buttons, the
// infinity and arena start screen, and the boost panel.
void RegisterSelectComponents();
