#pragma once
// Keeping a save file the game cannot read: it is renamed out of the way, never deleted, so the
// player (or a later version of the game) can still recover it.

#include <filesystem>
#include <string>

namespace klonkeroo {

// Renames `file` and its SQLite companions (-wal, -shm, -journal, which belong to it) to
// `<file>.unreadable-YYYYMMDD-HHMMSS` in local time, adding "-2", "-3"... when that name is
// taken; nothing is ever overwritten. Returns the new path of `file`, or an empty path with
// `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace klonkeroo
