#include "services/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Reads the whole of `fd` into `out` (exactly `size` bytes); false on a short or failed read.
bool ReadAll(int fd, std::uint8_t* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(fd, out + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    close(fd);
    return nullptr;
  }
  std::shared_ptr<MappedFile> f(new MappedFile);
  f->size_ = static_cast<std::size_t>(st.st_size);
#ifndef __EMSCRIPTEN__  // the browser's file system has no real mapping: it would copy anyway
  void* at = mmap(nullptr, f->size_, PROT_READ, MAP_PRIVATE, fd, 0);
  if (at != MAP_FAILED) {
    f->data_ = static_cast<const std::uint8_t*>(at);
    f->mapped_ = true;
    close(fd);  // the mapping holds the file on its own
    return f;
  }
#endif
  f->copy_ = std::make_unique<std::uint8_t[]>(f->size_);
  const bool ok = ReadAll(fd, f->copy_.get(), f->size_);
  close(fd);
  if (!ok) return nullptr;
  f->data_ = f->copy_.get();
  return f;
}

MappedFile::~MappedFile() {
  if (mapped_) munmap(const_cast<std::uint8_t*>(data_), size_);
}

void MappedFile::Forget(std::size_t offset, std::size_t size) const {
  if (!mapped_ || offset >= size_) return;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Only whole pages inside the range: a page shared with bytes still in use is kept.
  const std::size_t from = (offset + page - 1) / page * page;
  const std::size_t to = std::min(offset + size, size_) / page * page;
  if (to > from) madvise(const_cast<std::uint8_t*>(data_) + from, to - from, MADV_DONTNEED);
}
