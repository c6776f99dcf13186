#pragma once

// `strikeline lab ...`: argv[0] is "lab". Returns the process exit code.
int RunLab(int argc, char** argv);
