/*
 * Keeps one settings file per process: g_path says where a change goes, and g_source remembers the
 * state the file was in when last read or written. Open fills both and makes the loaded settings
 * current. Save then consults g_source to decide whether the old file must first be moved out of
 * the way by SetAside, hands the text to WriteAtomically, and marks the file Good once that
 * succeeds. Close empties both, which turns Save into a no-op that reports success.
 */
#include "services/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "services/Log.h"
#include "services/SaveFolder.h"

namespace fs = std::filesystem;

namespace {
std::string g_path;
Settings::Source g_source = Settings::Source::Absent;

// Reads errno, so it must run before any other call that may change it, such as close or unlink.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from `done`: if 4096 of 10000 bytes
  // went out, the next call offers the remaining 5904. A signal that interrupts the call before
  // anything was written is simply retried. Empty text succeeds without a write.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

std::vector<std::string> SettingsFile::Open(const std::string& path) {
  Settings::Loaded l = Settings::LoadFile(path);
  g_path = path;
  g_source = l.source;
  // Also done for an absent or unusable file, so nothing of a previous run's settings stays
  // current.
  Settings::SetCurrent(l.settings);
  if (l.source == Settings::Source::Absent) l.problems.push_back("settings: none saved yet; the defaults hold");
  return l.problems;
}

void SettingsFile::Close() {
  g_path.clear();
  g_source = Settings::Source::Absent;
}

const std::string& SettingsFile::Path() { return g_path; }

bool SettingsFile::Save(const Settings& settings) {
  if (g_path.empty()) return true;
  std::string why;
  // A file that loaded as Good skips this block, since rewriting it loses nothing. A failed move
  // ends the save, so the old file is not replaced without a copy.
  if (g_source == Settings::Source::Unusable || g_source == Settings::Source::Commented) {
    std::error_code ec;
    // If the file has gone since it was opened, there is nothing to keep and the save goes
    // straight on.
    if (fs::exists(g_path, ec)) {
      const bool unusable = g_source == Settings::Source::Unusable;
      const std::string aside = SetAside(g_path, unusable ? "unreadable" : "as-written", &why);
      if (aside.empty()) {
        Log::Line("settings: cannot save " + g_path + ": " + why + "; the change holds until the game closes");
        return false;
      }
      Log::Line("settings: " + g_path + (unusable ? " could not be read" : " had comments") + "; it was kept as " +
                aside);
    }
  }
  if (!WriteAtomically(g_path, settings.ToText(), &why)) {
    Log::Line("settings: cannot save " + g_path + ": " + why + "; the change holds until the game closes");
    return false;
  }
  // From here the file on disk is the game's own text, so later saves replace it without setting
  // it aside again.
  g_source = Settings::Source::Good;
  KeepSavedFiles();
  return true;
}

bool SettingsFile::WriteAtomically(const std::string& path, const std::string& text, std::string* error) {
  // A name of this process's own: two games saving at once never write into one temporary file.
  const std::string temp = path + ".saving-" + std::to_string(::getpid());
  // The reason arrives as a finished string, so the unlink here cannot disturb the errno it was
  // made from.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    ::unlink(temp.c_str());
    return false;
  };
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(Errno("cannot create the temporary file"));
  if (!WriteAll(fd, text)) {
    // The message is built before close, which may overwrite errno.
    const std::string why = Errno("cannot write");
    ::close(fd);
    return fail(why);
  }
  // The data must reach the disk before the rename; otherwise a power cut could leave the final
  // name on a file whose contents were never stored.
  if (::fsync(fd) != 0) {
    const std::string why = Errno("cannot sync");
    ::close(fd);
    return fail(why);
  }
  if (::close(fd) != 0) return fail(Errno("cannot close"));
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(Errno("cannot replace the file"));
  // The rename itself lives in the folder: until the folder is synced a power cut may undo it.
  // Some file systems refuse to open or sync a folder; the file is in place all the same.
  std::string folder = fs::path(path).parent_path().string();
  // A bare file name such as "p.json" has no parent path, and its folder is the current one.
  if (folder.empty()) folder = ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    const bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == EROFS;
    const std::string why = synced ? "" : Errno("cannot sync the folder");
    ::close(dir);
    // This does not go through `fail`: after the rename the temporary name no longer exists, so
    // there is nothing to unlink.
    if (!synced) {
      if (error) *error = why;
      return false;
    }
  }
  return true;
}

std::string SettingsFile::SetAside(const std::string& path, const std::string& tag, std::string* error) {
  const std::string aside = KeptCopyPath(path, tag);
  std::error_code ec;
  // The overload taking an error_code reports a failure through `ec` instead of throwing, and an
  // empty result passes that on to Save.
  fs::rename(path, aside, ec);
  if (ec) {
    if (error) *error = "cannot move it aside: " + ec.message();
    return {};
  }
  return aside;
}
