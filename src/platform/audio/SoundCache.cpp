#include "audio/SoundCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

constexpr char kMagic[8] = {'S', 'L', 'S', 'O', 'U', 'N', 'D', '1'};

// The build is part of the key: a change to how sounds are made comes with a new build.
constexpr const char* kBuild = __DATE__ " " __TIME__;

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

class Reader {
 public:
  explicit Reader(const std::string& data) : d_(data) {}
  bool Get32(std::uint32_t& v) {
    if (d_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(d_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool Get64(std::uint64_t& v) {
    std::uint32_t lo, hi;
    if (!Get32(lo) || !Get32(hi)) return false;
    v = lo | static_cast<std::uint64_t>(hi) << 32;
    return true;
  }
  bool Bytes(std::size_t n, std::string_view& out) {
    if (d_.size() - at_ < n) return false;
    out = std::string_view(d_).substr(at_, n);
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == d_.size(); }

 private:
  const std::string& d_;
  std::size_t at_ = 0;
};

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

bool SoundCache::Read(const std::string& file, std::uint64_t key, const std::vector<std::string>& names,
                      std::vector<std::vector<std::int16_t>>& out) {
  out.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Reader r(data);
  std::string_view magic;
  std::uint64_t fileKey = 0;
  std::uint32_t count = 0;
  if (!r.Bytes(sizeof kMagic, magic) || magic != std::string_view(kMagic, sizeof kMagic) || !r.Get64(fileKey) ||
      fileKey != key || !r.Get32(count) || count != names.size())
    return false;
  std::vector<std::uint32_t> sizes(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::uint32_t len = 0;
    std::string_view name;
    if (!r.Get32(len) || !r.Bytes(len, name) || name != names[i] || !r.Get32(sizes[i])) return false;
  }
  std::vector<std::vector<std::int16_t>> samples(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string_view bytes;
    if (!r.Bytes(std::size_t{sizes[i]} * 2, bytes)) return false;
    samples[i].resize(sizes[i]);
    for (std::size_t k = 0; k < sizes[i]; ++k)
      samples[i][k] =
          static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * k])) |
                                    static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * k + 1])) << 8);
  }
  if (!r.AtEnd()) return false;
  out = std::move(samples);
  return true;
}

bool SoundCache::Write(const std::string& file, std::uint64_t key, const std::vector<std::string>& names,
                       const std::vector<std::vector<std::int16_t>>& samples) {
  if (names.size() != samples.size()) return false;
  std::string data(kMagic, sizeof kMagic);
  Put64(data, key);
  Put32(data, static_cast<std::uint32_t>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    Put32(data, static_cast<std::uint32_t>(names[i].size()));
    data += names[i];
    Put32(data, static_cast<std::uint32_t>(samples[i].size()));
  }
  for (const auto& s : samples)
    for (std::int16_t v : s) {
      const auto u = static_cast<std::uint16_t>(v);
      data.push_back(static_cast<char>(u & 0xFF));
      data.push_back(static_cast<char>(u >> 8));
    }
  const std::string tmp = file + ".tmp." + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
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
