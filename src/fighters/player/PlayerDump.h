#pragma once
#include <nlohmann/json.hpp>

class Player_Controller;

// The fighter's numbers and flags under their field names, for scripts and dumps.
nlohmann::json DumpPlayer(const Player_Controller& p);
