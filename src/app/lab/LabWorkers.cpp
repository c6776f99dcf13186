/*
 * Runs each job in a forked child and brings its outcome back through a pipe as one fixed-size
 * record. Start forks and keeps the child's pid and the pipe's read end; WaitOne polls those ends
 * and hands the first ready one to Collect, which reads, reaps the child and returns Done or
 * throws Failure. The parent closes its copy of the write end, so a child's death shows up as end
 * of file.
 */
#include "app/lab/LabWorkers.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace {

// What a worker sends back through its pipe: one record, written whole before it exits.
struct Record {
  std::uint32_t ok;
  // Crosses the pipe as raw bytes, so it must stay plain data: a member that owns memory would
  // arrive as a pointer into the child's address space.
  LabBattle::Outcome outcome;
  char error[240];
};

// One write may take only part of the data, so this goes on from where the last one stopped.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Returns fewer bytes than asked on end of file or an error; Collect takes that as a missing
// report.
std::size_t ReadAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, p + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

std::string Describe(int status) {
  if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status)) + " before it reported";
  return "stopped before it reported";
}

}  // namespace

// At least one worker, since with none HasRoom would never be true.
LabWorkers::LabWorkers(int workers) : workers_(std::max(1, workers)) {}

LabWorkers::~LabWorkers() {
  // Only an error ends a run early; its remaining workers are of no use any more.
  for (const Running& r : running_) {
    ::kill(r.pid, SIGKILL);
    ::close(r.fd);
    int status = 0;
    ::waitpid(r.pid, &status, 0);
  }
}

void LabWorkers::Start(std::uint32_t id, const Job& job) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  // Text still buffered here would be copied into the child and printed twice if the job flushed
  // it.
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw std::runtime_error(std::string("cannot start a worker process: ") + std::strerror(errno));
  }
  if (pid == 0) {
    ::close(fds[0]);
    // Zeroed, so `ok` stays 0 if the job throws, and the error text, cut to 239 characters, keeps
    // its final zero.
    Record r{};
    try {
      r.outcome = job();
      r.ok = 1;
    } catch (const std::exception& e) {
      std::strncpy(r.error, e.what(), sizeof r.error - 1);
    }
    const bool sent = WriteAll(fds[1], &r, sizeof r);
    // No destructors, no atexit handlers: they belong to the parent's copy of everything.
    ::_exit(sent ? 0 : 1);
  }
  ::close(fds[1]);
  running_.push_back({pid, fds[0], id});
}

LabWorkers::Done LabWorkers::WaitOne() {
  if (running_.empty()) throw std::logic_error("no worker is running");
  std::vector<pollfd> fds(running_.size());
  for (;;) {
    for (std::size_t i = 0; i < running_.size(); ++i) fds[i] = {running_[i].fd, POLLIN, 0};
    const int n = ::poll(fds.data(), fds.size(), -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error(std::string("waiting for the workers failed: ") + std::strerror(errno));
    // A closed pipe also sets revents, so a child that died without writing is collected too.
    for (std::size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents != 0) return Collect(i);
  }
}

LabWorkers::Done LabWorkers::Collect(std::size_t index) {
  // Copied and removed before anything can throw: a failed job still frees its place, and the
  // destructor won't handle its pid and descriptor again.
  const Running r = running_[index];
  running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
  Record rec{};
  // Read before waiting: a child blocked on a full pipe could not exit.
  const std::size_t got = ReadAll(r.fd, &rec, sizeof rec);
  ::close(r.fd);
  int status = 0;
  while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (got != sizeof rec) throw Failure(r.id, "its worker process " + Describe(status));
  if (!rec.ok) throw Failure(r.id, std::string(rec.error));
  return {r.id, rec.outcome};
}

// Counts only children already waited for, not those still running.
long LabWorkers::PeakWorkerKilobytes() {
  rusage u{};
  ::getrusage(RUSAGE_CHILDREN, &u);
  return u.ru_maxrss;
}

long LabWorkers::OwnKilobytes() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}
