#include "audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <future>
#include <sstream>
#include <thread>

#include "audio/AudioModel.h"
#include "audio/SoundCache.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine, Square, Saw, Triangle, Noise, Kick };

Wave ReadWave(const ContentNode& n) {
  const std::string w = n.String("wave");
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "triangle") return Wave::Triangle;
  if (w == "noise") return Wave::Noise;
  if (w == "kick") return Wave::Kick;
  n["wave"].Fail("wave must be sine, square, saw, triangle, noise or kick, not \"" + w + "\"");
}

// A small deterministic noise source, so a sound is the same on every run and every machine.
struct Noise {
  std::uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

float Osc(Wave w, double phase, Noise& noise) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
    case Wave::Kick:
      return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square:
      return p < 0.5 ? 0.7f : -0.7f;
    case Wave::Saw:
      return static_cast<float>(2 * p - 1) * 0.8f;
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Noise:
      return noise.Next();
  }
  return 0;
}

float Positive(const ContentNode& n, std::string_view key, float fallback, float max) {
  const float v = n.Float(key, fallback);
  if (!(v >= 0) || v > max) n[key].Fail("must be between 0 and " + std::to_string(static_cast<int>(max)));
  return v;
}

void Normalize(std::vector<float>& s, float volume) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return;
  const float k = volume / peak;
  for (float& v : s) v *= k;
}

// Renders one tone into `out` starting at sample `at`, wrapping past the end when `wrap`.
// Pitch sweeps and envelopes advance by multiplication per sample: a tune has a few hundred
// thousand samples per track and start-up time matters more than textbook formulas.
void Tone(std::vector<float>& out, std::size_t at, Wave w, double fromHz, double toHz, double dur, double attack,
          double release, float gain, bool wrap, int rate, Noise& noise, double lowpass) {
  const std::size_t n = static_cast<std::size_t>((dur + release) * rate);
  const std::size_t sweepEnd = std::max<std::size_t>(1, static_cast<std::size_t>(dur * rate));
  const std::size_t attackEnd = static_cast<std::size_t>(attack * rate);
  const std::size_t kickEnd = static_cast<std::size_t>(0.12 * rate);
  // Exponential sweeps sound natural for pitch drops (punches, kicks) and rises (coins).
  double hz = w == Wave::Kick ? 150.0 : fromHz;
  const double step = w == Wave::Kick
                          ? std::pow(45.0 / 150.0, 1.0 / static_cast<double>(std::max<std::size_t>(1, kickEnd)))
                          : std::pow(toHz / fromHz, 1.0 / static_cast<double>(sweepEnd));
  const std::size_t stepEnd = w == Wave::Kick ? kickEnd : sweepEnd;
  const double decaySamples = std::max(static_cast<double>(sweepEnd) - static_cast<double>(attackEnd), 1.0);
  const double releaseSamples = std::max(release * rate, 1.0);
  double phase = 0;
  float lp = 0;
  for (std::size_t i = 0; i < n; ++i) {
    phase += hz / rate;
    if (phase >= 1) phase -= std::floor(phase);
    if (i < stepEnd) hz *= step;
    double env;
    if (i < attackEnd) {
      env = static_cast<double>(i) / static_cast<double>(attackEnd);
    } else if (i < sweepEnd) {
      env = 1.0 - 0.3 * static_cast<double>(i - attackEnd) / decaySamples;
    } else {
      const double r = 1.0 - static_cast<double>(i - sweepEnd) / releaseSamples;
      env = 0.7 * r * r;
    }
    float v = Osc(w, phase, noise);
    if (lowpass > 0) {
      lp += static_cast<float>(lowpass) * (v - lp);
      v = lp;
    }
    std::size_t idx = at + i;
    if (idx >= out.size()) {
      if (!wrap) break;
      idx %= out.size();
    }
    out[idx] += v * static_cast<float>(env) * gain;
  }
}

int NoteNumber(const ContentNode& where, const std::string& tok) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (tok.size() < 2 || tok[0] < 'A' || tok[0] > 'G') where.Fail("bad note \"" + tok + "\"");
  int n = base[tok[0] - 'A'];
  std::size_t i = 1;
  if (tok[i] == '#')
    n++, i++;
  else if (tok[i] == 'b')
    n--, i++;
  if (i + 1 != tok.size() || tok[i] < '0' || tok[i] > '8') where.Fail("bad note \"" + tok + "\" (e.g. C4, F#3, Bb2)");
  return n + 12 * (tok[i] - '0' + 1);
}

std::vector<std::string> Steps(const ContentNode& notes) {
  std::istringstream in(notes.String());
  std::vector<std::string> out;
  for (std::string t; in >> t;)
    if (t != "|") out.push_back(t);  // bar lines are for the reader
  if (out.empty()) notes.Fail("a track needs at least one step");
  return out;
}

}  // namespace

void SynthesizeEffect(const ContentNode& r, int rate, std::vector<float>& out) {
  const float length = r.Float("length");
  if (!(length > 0) || length > 10) r["length"].Fail("effect length must be above 0 and at most 10 seconds");
  out.assign(static_cast<std::size_t>(length * static_cast<float>(rate)), 0.0f);
  ContentNode layers = r["layers"];
  if (layers.Size() == 0) layers.Fail("an effect needs at least one layer");
  Noise noise;
  for (std::size_t i = 0; i < layers.Size(); ++i) {
    ContentNode l = layers.At(i);
    const Wave w = ReadWave(l);
    const float from = Positive(l, "from", 440, 20000), to = Positive(l, "to", from, 20000);
    if (from <= 0 || to <= 0) l.Fail("frequencies must be above 0");
    const float start = Positive(l, "start", 0, length);
    const float attack = Positive(l, "attack", 0.005f, 10), decay = Positive(l, "decay", length - start, 10);
    const float gain = Positive(l, "gain", 1, 4);
    const float lowpass = Positive(l, "lowpass", 0, 1);
    Tone(out, static_cast<std::size_t>(start * static_cast<float>(rate)), w, from, to, decay * 0.4, attack, decay * 0.6,
         gain, false, rate, noise, lowpass);
  }
  Normalize(out, Positive(r, "volume", 0.8f, 1));
}

float TuneLength(const ContentNode& r) {
  const float bpm = r.Float("bpm");
  if (bpm < 30 || bpm > 300) r["bpm"].Fail("bpm must be between 30 and 300");
  const int spb = r.Int("stepsPerBeat", 4);
  if (spb < 1 || spb > 8) r["stepsPerBeat"].Fail("steps per beat must be between 1 and 8");
  ContentNode tracks = r["tracks"];
  if (tracks.Size() == 0) tracks.Fail("a tune needs at least one track");
  std::size_t longest = 0;
  for (std::size_t i = 0; i < tracks.Size(); ++i) longest = std::max(longest, Steps(tracks.At(i)["notes"]).size());
  for (std::size_t i = 0; i < tracks.Size(); ++i) {
    const std::size_t n = Steps(tracks.At(i)["notes"]).size();
    if (longest % n != 0)
      tracks.At(i)["notes"].Fail("step count must divide the longest track's (" + std::to_string(longest) + ")");
  }
  return static_cast<float>(longest) * 60.0f / bpm / static_cast<float>(spb);
}

void SynthesizeTune(const ContentNode& r, int rate, std::vector<float>& out) {
  const float length = TuneLength(r);
  const double step = 60.0 / r.Float("bpm") / r.Int("stepsPerBeat", 4);
  out.assign(static_cast<std::size_t>(std::lround(length * static_cast<float>(rate))), 0.0f);
  ContentNode tracks = r["tracks"];
  Noise noise;
  const std::size_t total = static_cast<std::size_t>(std::lround(length / step));
  for (std::size_t ti = 0; ti < tracks.Size(); ++ti) {
    ContentNode t = tracks.At(ti);
    const Wave w = ReadWave(t);
    const float gain = Positive(t, "gain", 0.5f, 4);
    const float attack = Positive(t, "attack", 0.01f, 2), release = Positive(t, "release", 0.08f, 4);
    const float lowpass = Positive(t, "lowpass", 0, 1);
    const std::vector<std::string> steps = Steps(t["notes"]);
    const bool hits = w == Wave::Noise || w == Wave::Kick;
    for (std::size_t s = 0; s < total; ++s) {
      const std::string& tok = steps[s % steps.size()];
      if (tok == "." || tok == "-") continue;
      // A note lasts until the next step that is not a hold.
      std::size_t len = 1;
      while (len < total && steps[(s + len) % steps.size()] == "-") ++len;
      double hz = 440;
      if (!hits) hz = 440.0 * std::pow(2.0, (NoteNumber(t["notes"], tok) - 69) / 12.0);
      const double dur = hits ? std::min(step, 0.05) : len * step * 0.9;
      Tone(out, static_cast<std::size_t>(std::lround(static_cast<double>(s) * step * rate)), w, hz, hz, dur, attack,
           hits ? release : std::max<double>(release, 0.02), gain, true, rate, noise, lowpass);
    }
  }
  Normalize(out, Positive(r, "volume", 0.6f, 1));
}

namespace {

std::vector<std::int16_t> Synthesize(const ContentNode& recipe, int rate, bool music) {
  std::vector<float> out;
  if (music)
    SynthesizeTune(recipe, rate, out);
  else
    SynthesizeEffect(recipe, rate, out);
  // Sixteen bits a sample is what the device plays; floats would double the memory.
  std::vector<std::int16_t> pcm(out.size());
  for (std::size_t k = 0; k < out.size(); ++k)
    pcm[k] = static_cast<std::int16_t>(std::lround(std::clamp(out[k], -1.0f, 1.0f) * 32767.0f));
  return pcm;
}

struct Recipe {
  nlohmann::json json;  // a copy: the file's document is gone by the time it is made
  std::string at;
  bool music;
  std::promise<std::vector<std::int16_t>> done;
};

#ifndef __EMSCRIPTEN__
// Sounds are made on two threads beside the game's start, in the order of the file (the tunes
// first: the hub starts its tune at once). A thread per sound made them all compete with the
// start itself for the cores, and each held its float buffer at the same time. Destroying the
// pool (with the audio model) lets the sound being made finish and drops the rest.
class SynthesisPool {
 public:
  // With a cache file, the samples are also written there once every sound is made.
  SynthesisPool(std::vector<Recipe> recipes, std::string file, int rate, std::string cacheFile, std::uint64_t key,
                std::vector<std::string> names)
      : recipes_(std::move(recipes)),
        file_(std::move(file)),
        rate_(rate),
        cacheFile_(std::move(cacheFile)),
        key_(key),
        names_(std::move(names)) {
    if (!cacheFile_.empty()) made_.resize(recipes_.size());
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned n = std::min<unsigned>({2u, cores > 1 ? cores - 1 : 1u, static_cast<unsigned>(recipes_.size())});
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
  }
  ~SynthesisPool() {
    stop_ = true;
    for (auto& w : workers_) w.join();
  }
  SynthesisPool(const SynthesisPool&) = delete;
  SynthesisPool& operator=(const SynthesisPool&) = delete;

 private:
  void Work() {
    for (std::size_t i; !stop_ && (i = next_.fetch_add(1)) < recipes_.size();) {
      Recipe& r = recipes_[i];
      try {
        std::vector<std::int16_t> pcm = Synthesize(ContentNode(r.json, file_, r.at), rate_, r.music);
        if (!cacheFile_.empty()) made_[i] = pcm;
        r.done.set_value(std::move(pcm));
      } catch (...) {
        failed_ = true;
        r.done.set_exception(std::current_exception());
      }
      // The clip's future is now the only holder of the samples; the recipe is done with.
      r.done = {};
      r.json = nullptr;
      // The last sound made writes the file (the others' samples are in by then).
      if (finished_.fetch_add(1) + 1 == recipes_.size() && !failed_ && !cacheFile_.empty()) {
        SoundCache::Write(cacheFile_, key_, names_, made_);
        std::vector<std::vector<std::int16_t>>().swap(made_);
      }
    }
  }
  std::vector<Recipe> recipes_;
  std::string file_;
  int rate_;
  std::string cacheFile_;
  std::uint64_t key_;
  std::vector<std::string> names_;
  std::vector<std::vector<std::int16_t>> made_;  // copies for the cache file, until it is written
  std::atomic<std::size_t> next_{0}, finished_{0};
  std::atomic<bool> failed_{false};
  std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
};
#endif

}  // namespace

void LoadSoundBank(AudioModel& audio, const std::string& path, bool synthesize, const std::string& cacheFile) {
  const std::string text = ReadContentText(path);
  nlohmann::json doc = ParseContentText(path, text);
  ContentNode root(doc, path);
  const int rate = root.Int("sampleRate", 44100);
  if (rate < 8000 || rate > 96000) root["sampleRate"].Fail("sample rate must be between 8000 and 96000");
  // Every recipe is independent: they are synthesized while the game starts, and each clip takes
  // its samples when they are done. Names and lengths are checked here, now.
  struct Pending {
    std::string name;
    float length;
    bool music;
    std::future<std::vector<std::int16_t>> samples;
  };
  std::vector<Pending> pending;
  std::vector<Recipe> recipes;
  std::vector<std::string> names;
  for (const char* list : {"music", "effects"}) {
    const bool music = list[0] == 'm';
    ContentNode items = root[list];
    for (std::size_t i = 0; i < items.Size(); ++i) {
      ContentNode r = items.At(i);
      const std::string at = std::string("/") + list + "/" + std::to_string(i);
      const std::string name = r.String("name");
      if (audio.FindClip(name)) r["name"].Fail("sound \"" + name + "\" is defined twice");
      for (auto& p : pending)
        if (p.name == name) r["name"].Fail("sound \"" + name + "\" is defined twice");
      const float length = music ? TuneLength(r) : r.Float("length");
      if (!music && !(length > 0 && length <= 10))
        r["length"].Fail("effect length must be above 0 and at most 10 seconds");
      std::future<std::vector<std::int16_t>> samples;
      if (synthesize) {
#ifdef __EMSCRIPTEN__
        // The browser build has no threads: each sound is made when its result is collected.
        samples = std::async(std::launch::deferred, [recipe = r.json(), file = path, at, rate, music] {
          return Synthesize(ContentNode(recipe, file, at), rate, music);
        });
#else
        recipes.push_back({r.json(), at, music, {}});
        names.push_back(name);
        samples = recipes.back().done.get_future();
#endif
      }
      pending.push_back({name, length, music, std::move(samples)});
    }
  }
  std::shared_ptr<const SoundCache::Sounds> cached;
#ifndef __EMSCRIPTEN__
  const std::uint64_t key = SoundCache::Key(text);
  if (!recipes.empty() && !cacheFile.empty() && (cached = SoundCache::Open(cacheFile, key, names)))
    recipes.clear();  // every sound is in the file: nothing to make
  if (!recipes.empty())
    audio.KeepWhileAlive(
        std::make_shared<SynthesisPool>(std::move(recipes), path, rate, cacheFile, key, std::move(names)));
#endif
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Pending& p = pending[i];
    AudioClip& clip = audio.AddClip(p.name, p.length, p.music);
    clip.sampleRate = rate;
    if (cached && i < cached->clips.size()) {
      // Points into the file's mapping, which lives as long as any clip or device chunk using it.
      clip.mapped = std::shared_ptr<const std::int16_t>(cached, cached->clips[i].data());
      clip.mappedCount = cached->clips[i].size();
    } else {
      clip.pending = std::move(p.samples);
    }
  }
  if (root.Has("snapshots")) {
    ContentNode snaps = root["snapshots"];
    for (std::size_t i = 0; i < snaps.Size(); ++i) {
      ContentNode s = snaps.At(i);
      // A snapshot that names one bus leaves the other where it is, so the music switch and the
      // sound switch never undo each other.
      AudioModel::Snapshot snap{
          s.String("name"), {s.Float("music", 0), s.Float("effects", 0)}, {s.Has("music"), s.Has("effects")}};
      if (!snap.sets[0] && !snap.sets[1]) s.Fail("a snapshot sets the music bus, the effects bus or both");
      for (float db : snap.busDb)
        if (db < -80 || db > 20) s.Fail("bus levels are between -80 and 20 dB");
      audio.AddSnapshot(std::move(snap));
    }
  }
}
