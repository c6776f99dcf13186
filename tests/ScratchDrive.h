#pragma once
// Scratch places for tests that need odd file systems: a temporary folder, and a small drive of
// its own that a test can fill up or make read-only.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A scratch folder removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvstore-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Files of the folder whose name starts with `prefix`.
  std::vector<std::filesystem::path> Matching(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
  }

 private:
  std::filesystem::path path_;
};

// A small drive of its own (tmpfs), so a test can fill it or make it read-only without touching
// the machine's disks. Needs the super-user; `ok()` is false (and the test skips) otherwise.
class ScratchDrive {
 public:
  explicit ScratchDrive(const std::string& size) {
    if (geteuid() != 0) return;
    ok_ = mount("tmpfs", dir_.File("").c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~ScratchDrive() {
    for (auto it = bound_.rbegin(); it != bound_.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
    if (ok_) umount2(dir_.File("").c_str(), MNT_DETACH);
  }
  bool ok() const { return ok_; }
  const TempDir& dir() const { return dir_; }
  bool MakeReadOnly() { return mount(nullptr, dir_.File("").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
  // One file read-only on a drive that stays writable: a read-only bind mount over it.
  bool MakeFileReadOnly(const std::string& path) {
    if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    bound_.push_back(path);
    return mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  // Fills the drive to the last byte with one file; Free() removes it again.
  void Fill() {
    std::FILE* f = std::fopen(dir_.File("filler").c_str(), "wb");
    std::string block(4096, 'x');
    while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    while (f && std::fwrite(block.data(), 1, 1, f) == 1) {
    }
    if (f) std::fclose(f);
  }
  void Free() { std::remove(dir_.File("filler").c_str()); }

 private:
  TempDir dir_;
  bool ok_ = false;
  std::vector<std::string> bound_;
};

#define SKIP_WITHOUT_DRIVE(drive) \
  if (!(drive).ok()) GTEST_SKIP() << "needs the super-user to mount a scratch tmpfs drive; skipped"
