/*
 * Opens a directory read-only to get a descriptor for fsync, and closes it whether or not that
 * worked.
 */
#include "platform/prefs/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace klonkeroo {

bool SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace klonkeroo
