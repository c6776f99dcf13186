#include "audio/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "ScratchDrive.h"
#include "audio/AudioDevice.h"
#include "audio/AudioModel.h"

namespace {

const std::string kBank = AssetsDir() + "/audio/sounds.json";

TEST(SoundBankTest, EveryClipIsSynthesizedAudibleWithinRangeAndTheLengthHeadlessKnows) {
  NullAudioDevice dev;
  AudioModel full(dev), named(dev);
  LoadSoundBank(full, kBank, true);
  LoadSoundBank(named, kBank, false);
  for (const char* n : {"punch", "beam", "explosion", "coin", "click", "menu_music", "battle_music"})
    EXPECT_NE(full.FindClip(n), nullptr) << n;
  for (AudioClip* c : full.Clips()) {
    ASSERT_TRUE(c->Ready(true));
    const AudioClip* h = named.FindClip(c->name);
    ASSERT_NE(h, nullptr) << c->name;
    EXPECT_FLOAT_EQ(h->length, c->length) << c->name;
    EXPECT_TRUE(h->samples.empty());
    EXPECT_NEAR(static_cast<float>(c->samples.size()) / static_cast<float>(c->sampleRate), c->length, 0.001f)
        << c->name;
    float peak = 0;
    double energy = 0;
    for (std::int16_t raw : c->samples) {
      const float v = static_cast<float>(raw) / 32767.0f;
      peak = std::max(peak, std::fabs(v));
      energy += v * v;
    }
    EXPECT_LE(peak, 1.0f) << c->name;
    EXPECT_GT(std::sqrt(energy / static_cast<double>(c->samples.size())), 0.02) << c->name << " is nearly silent";
  }
  EXPECT_TRUE(full.FindClip("battle_music")->music);
  EXPECT_FALSE(full.FindClip("punch")->music);
  EXPECT_NO_THROW(full.TransitionTo("Music_Mute", 0.5f));  // snapshots come with the bank
}

TEST(SoundBankTest, TuneLoopsSeamlesslyAndSynthesisIsRepeatable) {
  nlohmann::json tune = nlohmann::json::parse(R"({"name": "t", "bpm": 120, "stepsPerBeat": 2, "tracks": [
      {"wave": "sine", "release": 0.3, "notes": ". . . C5"}, {"wave": "noise", "notes": "x . . ."}]})");
  ContentNode n(tune, "t.json");
  EXPECT_FLOAT_EQ(TuneLength(n), 1.0f);  // 4 steps of half a beat at 120 bpm
  std::vector<float> a, b;
  SynthesizeTune(n, 8000, a);
  SynthesizeTune(n, 8000, b);
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.size(), 8000u);
  // The last note rings on past the end of the loop: its tail wraps into the first samples, so
  // the loop does not click to silence. The first step's noise hit is short; well after it, only
  // the wrapped tail of the held tone is left, and it is not silent.
  float tail = 0;
  for (std::size_t i = 1200; i < 2000; ++i) tail = std::max(tail, std::fabs(a[i]));
  EXPECT_GT(tail, 0.01f);
}

TEST(SoundBankTest, BadRecipesAreRejectedWithTheirPlace) {
  struct Case {
    const char* json;
    bool tune;
    const char* expect;
  } cases[] = {
      {R"({"length": 0.2, "layers": [{"wave": "pling"}]})", false, "/layers/0/wave"},
      {R"({"length": 0, "layers": [{"wave": "sine"}]})", false, "/length"},
      {R"({"length": 0.2, "layers": [{"wave": "sine", "from": -5}]})", false, "/layers/0/from"},
      {R"({"bpm": 100, "tracks": [{"wave": "sine", "notes": "C4 H4"}]})", true, "bad note \"H4\""},
      {R"({"bpm": 100, "tracks": [{"wave": "sine", "notes": "C4 D4 E4"}, {"wave": "sine", "notes": "C4 D4"}]})", true,
       "/tracks/1/notes"},
  };
  for (auto& c : cases) {
    nlohmann::json j = nlohmann::json::parse(c.json);
    std::vector<float> out;
    try {
      if (c.tune)
        SynthesizeTune(ContentNode(j, "s.json"), 8000, out);
      else
        SynthesizeEffect(ContentNode(j, "s.json"), 8000, out);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

// Sounds made once are read back from the cache file on the next start; a file that is not
// exactly the one for this bank is not used, and the sounds are made and the file written anew.
TEST(SoundBankTest, MadeSoundsAreKeptInTheCacheFileAndAnyOtherFileIsMadeAnew) {
  TempDir dir;
  const std::string good = dir.File("good.cache");
  std::map<std::string, std::vector<std::int16_t>> made;
  {
    NullAudioDevice dev;
    AudioModel m(dev);
    LoadSoundBank(m, kBank, true, good);
    for (AudioClip* c : m.Clips()) {
      ASSERT_TRUE(c->Ready(true));
      made[c->name] = c->samples;
      ASSERT_FALSE(c->samples.empty()) << c->name;
    }
  }  // the model waits for its sound makers, the last of which writes the file
  struct Case {
    const char* what;
    void (*spoil)(const std::string& file);
  };
  const Case cases[] = {
      {"intact", nullptr},
      {"cut short", [](const std::string& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
      {"made from another bank",
       [](const std::string& f) {
         // Flip the byte rather than set it: a digest may hold any value there already.
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekg(8);
         const char was = static_cast<char>(io.get());
         io.seekp(8);
         io.put(static_cast<char>(~was));
       }},
      {"not ours", [](const std::string& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "garbage"; }},
      {"one sample damaged",
       [](const std::string& f) {
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekg(-1001, std::ios::end);
         const char was = static_cast<char>(io.get());
         io.seekp(-1001, std::ios::end);
         io.put(static_cast<char>(was ^ 0x10));
       }},
      {"something added", [](const std::string& f) { std::ofstream(f, std::ios::binary | std::ios::app) << "xx"; }},
      {"empty", [](const std::string& f) { std::ofstream(f, std::ios::binary | std::ios::trunc); }},
  };
  for (const Case& c : cases) {
    const std::string file = dir.File("try.cache");
    std::filesystem::copy_file(good, file, std::filesystem::copy_options::overwrite_existing);
    if (c.spoil) c.spoil(file);
    {
      NullAudioDevice dev;
      AudioModel m(dev);
      LoadSoundBank(m, kBank, true, file);
      for (AudioClip* c2 : m.Clips()) {
        EXPECT_EQ(c2->pending.valid(), c.spoil != nullptr) << c.what << ": " << c2->name;
        // A good file is played from where it lies, not copied.
        EXPECT_EQ(c2->mapped != nullptr, c.spoil == nullptr) << c.what << ": " << c2->name;
        ASSERT_TRUE(c2->Ready(true));
        const std::span<const std::int16_t> got = c2->Pcm();
        EXPECT_TRUE(std::vector<std::int16_t>(got.begin(), got.end()) == made[c2->name]) << c.what << ": " << c2->name;
      }
    }
    std::ifstream a(good, std::ios::binary), b(file, std::ios::binary);
    const std::string want((std::istreambuf_iterator<char>(a)), {}), got((std::istreambuf_iterator<char>(b)), {});
    EXPECT_TRUE(want == got) << c.what << ": the file is not the one the bank makes";
  }
}

}  // namespace
