#pragma once
#include <string>

// Where the profile lives by default: the per-user data folder the window toolkit would choose
// ($XDG_DATA_HOME/strikeline, else ~/.local/share/strikeline), created if missing. Throws
// std::runtime_error naming the folder if it cannot be created.
std::string DefaultProfilePath();
