/*
 * Saves an RGBA picture as a PNG without compressing it. WritePng lays out the rows, wraps them in
 * a zlib stream of stored blocks, and has Chunk frame each part with its length and checksum. The
 * whole file is built in memory before it is opened for writing.
 */
#include "render/PngWriter.h"

#include <cstdio>
#include <cstring>

namespace {

// Highest byte first, the order PNG uses for its numbers and zlib for its checksum.
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts here.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, PngCrc32(out.data() + start, out.size() - start));
}

}  // namespace

std::uint32_t PngCrc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc) {
  static std::uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  // Inverted on the way in and out, so passing an earlier result continues the checksum over
  // further data.
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t n, std::uint32_t adler) {
  std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
  for (std::size_t i = 0; i < n; ++i) {
    // Reducing at every byte keeps both sums below 65536, so they pack into one 32-bit value.
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string* error) {
  if (width <= 0 || height <= 0 || !rgba) {
    if (error) *error = "no picture to save";
    return false;
  }
  // Each row starts with filter type 0 (none).
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((row + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const std::uint8_t* src = rgba + row * static_cast<std::size_t>(y);
    raw.insert(raw.end(), src, src + row);
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};  // zlib header: deflate, 32K window, no dictionary
  for (std::size_t at = 0; at < raw.size() || raw.empty();) {
    // A stored block's length has 16 bits, so longer data is split. A 200 x 100 picture has 100
    // rows of 801 bytes, 80100 in all: one block of 65535 and a last one of 14565.
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    // Block lengths go low byte first, unlike PNG's own numbers, and are followed by their
    // complement as a check.
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
    if (last) break;
  }
  // Taken over the rows themselves, without the block headers.
  Put32(z, Adler32(raw.data(), raw.size()));

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(width));
  Put32(ihdr, static_cast<std::uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing flushes what is still buffered, so a write error may only show here.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    if (error) *error = "could not finish writing \"" + path + "\" (disk full?)";
    return false;
  }
  return true;
}
