#include "platform/prefs/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace klonkeroo {

InstanceLock::InstanceLock(const std::filesystem::path& directory) {
  const auto file = directory / FileName;
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    _error = "cannot create the lock file " + file.string() + ": " + std::strerror(errno) +
             " (pass --data-dir DIR to use another directory)";
    return;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    ::close(descriptor);
    _error = reason == EWOULDBLOCK ? "another Klonkeroo is already using the data directory " +
                                         directory.string() + " (close it first or pass --data-dir)"
                                   : "cannot lock " + file.string() + ": " + std::strerror(reason);
    return;
  }
  // The file is never deleted: had it been unlinked on release, an instance that had opened the
  // old file and one that created a new file of the same name could each hold "the" lock.
  _descriptor = descriptor;
}

InstanceLock::~InstanceLock() {
  Release();
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)), _error(std::move(other._error)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    Release();
    _descriptor = std::exchange(other._descriptor, -1);
    _error = std::move(other._error);
  }
  return *this;
}

void InstanceLock::Release() {
  if (_descriptor >= 0) ::close(_descriptor);
  _descriptor = -1;
}

}  // namespace klonkeroo
