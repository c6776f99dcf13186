#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes 8-bit RGBA pixels (rows top to bottom, no padding) as a PNG file. The image data goes
// into stored (uncompressed) deflate blocks: screenshots are for tests and bug reports, where a
// bigger file is fine and needing no compression library is worth more.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string* error);

// The checksums the format requires, exposed for tests.
std::uint32_t PngCrc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t n, std::uint32_t adler = 1);
