#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// A file's bytes, read-only, for as long as the object lives. Where the system can, the file is
// mapped rather than read: its pages come from the disk cache as they are first touched and stay
// shared with it, so a large file that is only partly used (a font, the sound cache) costs the
// process only the pages it reads. Elsewhere the bytes are read into memory once.
//
// Writers that replace a file by renaming a new one over it (as the game's own do) never change
// what an open MappedFile shows; a file rewritten in place underneath one would.
class MappedFile {
 public:
  // Null when the file cannot be opened or read, or is empty.
  static std::shared_ptr<const MappedFile> Open(const std::string& path);

  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }
  std::size_t size() const { return size_; }
  bool mapped() const { return mapped_; }
  // Hands back the pages of [offset, offset + size) this process holds, so a file read through
  // once (to check it) does not stay counted against the process; the pages come back from the
  // disk cache, unchanged, when next touched. Nothing for a file that was read into memory.
  void Forget(std::size_t offset, std::size_t size) const;

 private:
  MappedFile() = default;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::unique_ptr<std::uint8_t[]> copy_;  // the bytes, where the file could not be mapped
};
