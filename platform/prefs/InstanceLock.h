#pragma once
// Keeps a second Klonkeroo off a data directory the first is using, instead of letting both write
// the same saved progress. The lock belongs to this process's open file and the kernel drops it
// when the process ends in any way, so a crash or a kill never leaves a stale lock behind.

#include <filesystem>
#include <string>

namespace klonkeroo {

class InstanceLock {
 public:
  static constexpr const char* FileName = "klonkeroo.lock";

  // Tries once, without waiting, to lock directory/klonkeroo.lock; the directory must exist.
  // Held for this object's lifetime. A forked child shares it until the child exits or execs.
  explicit InstanceLock(const std::filesystem::path& directory);
  ~InstanceLock();

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool Held() const { return _descriptor >= 0; }
  // Why the lock is not held, ready to show the player; empty while it is held.
  const std::string& Error() const { return _error; }

 private:
  void Release();

  int _descriptor = -1;
  std::string _error;
};

}  // namespace klonkeroo
