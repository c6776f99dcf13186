#pragma once
#include <nlohmann/json.hpp>

class GameController;

// The battle's public numbers under their field names, for scripts and dumps: the level, the halt
// and outcome flags, the spawn counters, the per-level values, the earnings, the quest counters,
// each pool member's state and place, and the boss.
nlohmann::json DumpBattle(const GameController& gc);
