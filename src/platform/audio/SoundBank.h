#pragma once
#include <string>
#include <vector>

#include "core/Content.h"

class AudioModel;

// The game's sounds are recipes, not recordings: assets/audio/sounds.json describes each effect
// as layers of swept oscillators or noise under an envelope, and each tune as step-sequenced
// tracks. They are synthesized into mono float samples at start-up.
//
// Loads every recipe into the audio model: each clip gets its name and length (headless needs no
// more); with `synthesize` its samples too. Mixer snapshots listed in the file are added as well.
// With a `cacheFile`, samples made before for the same bank are read from it, and samples made
// now are written to it (see SoundCache).
void LoadSoundBank(AudioModel& audio, const std::string& path, bool synthesize, const std::string& cacheFile = "");

// One effect recipe {"name", "length", "volume", "layers": [...]} into samples at `rate`.
void SynthesizeEffect(const ContentNode& recipe, int rate, std::vector<float>& out);
// One tune {"name", "bpm", "stepsPerBeat", "volume", "tracks": [...]}: a seamless loop.
void SynthesizeTune(const ContentNode& recipe, int rate, std::vector<float>& out);
// The loop length of a tune in seconds, without synthesizing it.
float TuneLength(const ContentNode& recipe);
