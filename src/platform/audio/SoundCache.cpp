#include "audio/SoundCache.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "services/MappedFile.h"

// The file, all numbers little-endian:
//   "SLSOUND2", key (8 bytes), clip count (4)
//   per clip: name length (4), name, sample count (4)
//   checksum (8) of everything before it and every sample after it
//   zeros up to a multiple of 8 bytes, then each clip's 16-bit samples, one clip after the other
// The samples start aligned, so a mapped file hands them to the mixer as they are.
namespace {

constexpr char kMagic[8] = {'S', 'L', 'S', 'O', 'U', 'N', 'D', '2'};
constexpr std::size_t kAlign = 8;

// The build is part of the key: a change to how sounds are made comes with a new build.
constexpr const char* kBuild = __DATE__ " " __TIME__;

// Samples are kept as the machine holds them; every device we ship for is little-endian. On
// another the file is simply never used.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A checksum that sees every bit of what it is given, eight bytes a step: damage, not tampering,
// is what it is for.
class Checksum {
 public:
  void Add(const std::uint8_t* p, std::size_t n) {
    for (; n > 0; --n, ++p) {
      word_ |= static_cast<std::uint64_t>(*p) << (8 * fill_);
      if (++fill_ == 8) Mix();
    }
  }
  void AddWords(const std::uint8_t* p, std::size_t n) {
    // The fast path for long runs that start on a word: whole words at once.
    if (fill_ == 0)
      for (; n >= 8; n -= 8, p += 8) {
        std::memcpy(&word_, p, 8);  // the bytes in order: the files are only used little-endian
        Mix();
      }
    Add(p, n);
  }
  std::uint64_t Value() const {
    std::uint64_t h = h_ ^ (word_ * 0x9E3779B97F4A7C15ull) ^ fill_;
    h ^= h >> 29;
    return h * 0xBF58476D1CE4E5B9ull;
  }

 private:
  void Mix() {
    h_ = (h_ ^ word_) * 0x100000001B3ull;
    h_ ^= h_ >> 32;
    word_ = 0;
    fill_ = 0;
  }
  std::uint64_t h_ = 1469598103934665603ull, word_ = 0;
  unsigned fill_ = 0;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : d_(data) {}
  bool Get32(std::uint32_t& v) {
    if (d_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(d_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  bool Get64(std::uint64_t& v) {
    std::uint32_t lo, hi;
    if (!Get32(lo) || !Get32(hi)) return false;
    v = lo | static_cast<std::uint64_t>(hi) << 32;
    return true;
  }
  bool Text(std::size_t n, std::string_view& out) {
    if (d_.size() - at_ < n) return false;
    out = std::string_view(reinterpret_cast<const char*>(d_.data()) + at_, n);
    at_ += n;
    return true;
  }
  bool Skip(std::size_t n) {
    if (d_.size() - at_ < n) return false;
    at_ += n;
    return true;
  }
  std::size_t at() const { return at_; }

 private:
  std::span<const std::uint8_t> d_;
  std::size_t at_ = 0;
};

std::size_t Padding(std::size_t at) { return (kAlign - at % kAlign) % kAlign; }

}  // namespace

std::uint64_t SoundCache::Key(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
  };
  mix(text);
  mix(kBuild);
  return h;
}

std::shared_ptr<const SoundCache::Sounds> SoundCache::Open(const std::string& file, std::uint64_t key,
                                                           const std::vector<std::string>& names) {
  if (!kLittleEndian) return nullptr;
  std::shared_ptr<const MappedFile> map = MappedFile::Open(file);
  if (!map) return nullptr;
  const std::span<const std::uint8_t> data = map->bytes();
  Reader r(data);
  std::string_view magic;
  std::uint64_t fileKey = 0;
  std::uint32_t count = 0;
  if (!r.Text(sizeof kMagic, magic) || magic != std::string_view(kMagic, sizeof kMagic) || !r.Get64(fileKey) ||
      fileKey != key || !r.Get32(count) || count != names.size())
    return nullptr;
  std::vector<std::uint32_t> sizes(names.size());
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::uint32_t len = 0;
    std::string_view name;
    if (!r.Get32(len) || !r.Text(len, name) || name != names[i] || !r.Get32(sizes[i])) return nullptr;
    total += sizes[i];
  }
  const std::size_t headerEnd = r.at();
  std::uint64_t stored = 0;
  if (!r.Get64(stored) || !r.Skip(Padding(r.at()))) return nullptr;
  const std::size_t samplesAt = r.at();
  if (data.size() - samplesAt != total * 2) return nullptr;  // cut short, or something added
  for (std::size_t i = samplesAt - Padding(headerEnd + 8); i < samplesAt; ++i)
    if (data[i] != 0) return nullptr;
  Checksum sum;
  sum.Add(data.data(), headerEnd);
  // Read through in pieces, each let go of once summed: checking the file must not leave all
  // of it in the process's memory.
  constexpr std::size_t kPiece = 256 * 1024;
  for (std::size_t at = samplesAt; at < data.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, data.size() - at);
    sum.AddWords(data.data() + at, n);
    map->Forget(at, n);
  }
  if (sum.Value() != stored) return nullptr;
  auto sounds = std::make_shared<Sounds>();
  sounds->clips.reserve(names.size());
  const auto* pcm = reinterpret_cast<const std::int16_t*>(data.data() + samplesAt);
  for (std::uint32_t n : sizes) {
    sounds->clips.emplace_back(pcm, n);
    pcm += n;
  }
  sounds->file = std::move(map);
  return sounds;
}

bool SoundCache::Write(const std::string& file, std::uint64_t key, const std::vector<std::string>& names,
                       const std::vector<std::vector<std::int16_t>>& samples) {
  if (!kLittleEndian || names.size() != samples.size()) return false;
  std::string head(kMagic, sizeof kMagic);
  Put64(head, key);
  Put32(head, static_cast<std::uint32_t>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    Put32(head, static_cast<std::uint32_t>(names[i].size()));
    head += names[i];
    Put32(head, static_cast<std::uint32_t>(samples[i].size()));
  }
  Checksum sum;
  sum.Add(reinterpret_cast<const std::uint8_t*>(head.data()), head.size());
  // The samples are summed as one run, exactly as a reader sees them in the file.
  for (const auto& s : samples) sum.AddWords(reinterpret_cast<const std::uint8_t*>(s.data()), s.size() * 2);
  Put64(head, sum.Value());
  head.append(Padding(head.size()), '\0');
  const std::string tmp = file + ".tmp." + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    for (const auto& s : samples)
      out.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
    out.close();
    if (!out) {
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}
