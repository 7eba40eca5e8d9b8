#pragma once
// Runs part of a test in a child process that the test can kill at any moment, as a player's
// crash or the system's OOM killer would. The child reports 32-bit values to the parent over a
// pipe; it ends with _exit, so nothing of the test framework runs twice.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>

namespace klonkeroo::test {

class ForkedChild {
 public:
  // body gets the pipe's writing end; its return value becomes the child's exit status.
  explicit ForkedChild(const std::function<int(int reportTo)>& body) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) std::abort();
    _pid = ::fork();
    if (_pid < 0) std::abort();
    if (_pid == 0) {
      ::close(ends[0]);
      ::_exit(body(ends[1]));
    }
    ::close(ends[1]);
    _reader = ends[0];
  }
  ~ForkedChild() {
    Kill();
    ::close(_reader);
  }
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;

  // Called in the child. A parent that has gone away ends the child through SIGPIPE.
  static void Report(int reportTo, std::int32_t value) {
    const auto* bytes = reinterpret_cast<const char*>(&value);
    std::size_t sent = 0;
    while (sent < sizeof value) {
      const ssize_t written = ::write(reportTo, bytes + sent, sizeof value - sent);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) ::_exit(100);
      sent += static_cast<std::size_t>(written);
    }
  }

  // The next reported value; nullopt once the child has exited and everything was read.
  std::optional<std::int32_t> Read() {
    std::int32_t value = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    std::size_t received = 0;
    while (received < sizeof value) {
      const ssize_t got = ::read(_reader, bytes + received, sizeof value - received);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return std::nullopt;
      received += static_cast<std::size_t>(got);
    }
    return value;
  }

  void Kill() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    Wait();
  }

  // The child's exit status, or 128 + the signal that ended it.
  int Wait() {
    if (_pid <= 0) return _status;
    int raw = 0;
    while (::waitpid(_pid, &raw, 0) < 0 && errno == EINTR) {
    }
    _pid = -1;
    _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return _status;
  }

 private:
  pid_t _pid = -1;
  int _reader = -1;
  int _status = -1;
};

}  // namespace klonkeroo::test
