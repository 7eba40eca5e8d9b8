#pragma once
// Making directory changes (a created file, a rename) survive a power loss: a file's contents can
// be on disk while the directory entry naming it is not.

#include <filesystem>

namespace klonkeroo {

// Flushes the directory's entries to disk; false when the directory cannot be opened or synced.
bool SyncDirectory(const std::filesystem::path& directory);

}  // namespace klonkeroo
