/*
 * Checks the two checksums against known values, one call and chained, and that WritePng returns
 * false when it cannot write.
 */
#include "render/PngWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PngWriterTest, ChecksumsMatchTheirPublishedValues) {
  const char* iend = "IEND";
  // A chunk's CRC covers its type and data, and IEND has no data, so these four letters are the
  // whole input.
  EXPECT_EQ(PngCrc32(reinterpret_cast<const std::uint8_t*>(iend), 4), 0xAE426082u);
  const char* wiki = "Wikipedia";
  EXPECT_EQ(Adler32(reinterpret_cast<const std::uint8_t*>(wiki), std::strlen(wiki)), 0x11E60398u);
  // Chained calls equal one call over the whole buffer.
  const char* s = "123456789";
  const auto* p = reinterpret_cast<const std::uint8_t*>(s);
  EXPECT_EQ(PngCrc32(p + 4, 5, PngCrc32(p, 4)), 0xCBF43926u);
}

TEST(PngWriterTest, UnwritablePathIsAnErrorNotASilentSuccess) {
  const std::uint8_t px[4] = {1, 2, 3, 4};
  std::string err;
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 1, 1, px, &err));
  EXPECT_NE(err.find("/nonexistent-dir/x.png"), std::string::npos);
  // The zero width alone must be refused, even where /tmp is writable.
  EXPECT_FALSE(WritePng("/tmp/x.png", 0, 1, px, &err));
}

}  // namespace
