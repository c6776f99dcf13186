#pragma once

// The strikeline program: parses the command line, picks the backend, opens the profile, runs
// the game loop or a scenario script. Returns the process exit code.
int RunApp(int argc, char** argv);
