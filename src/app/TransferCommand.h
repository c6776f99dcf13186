#pragma once

struct CommandLine;

// `strikeline export FILE` and `strikeline import FILE`: the progress file of the profile, and a
// progress file put in its place. Returns the exit code: 0 done, 4 the profile or the file could
// not be used (missing, in use, unwritable), 5 the progress was refused and nothing changed.
int RunTransferCommand(const CommandLine& cl);
