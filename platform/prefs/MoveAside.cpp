/*
 * Renames a file, with any companions beside it, to an unused timestamped name, which frees the
 * old path. A free name is found first, the main file moves next, its companions follow under the
 * same new base, and the directory is synced last. An empty result means failure, with the reason
 * in error.
 */
#include "platform/prefs/MoveAside.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <ctime>

#include "platform/prefs/FileSync.h"

namespace klonkeroo {
namespace {

constexpr std::array<const char*, 3> Companions = {"-wal", "-shm", "-journal"};
constexpr int MaxAttempts = 1000;

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A dangling symlink or an entry we may not stat still occupies the name.
bool Occupied(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  // Appends to the raw string because the path's / operator would add a separator: "x.db" must
  // become "x.db-wal", not "x.db/-wal".
  return std::filesystem::path(path.native() + suffix);
}

bool NameIsFree(const std::filesystem::path& target) {
  if (Occupied(target)) return false;
  // A leftover companion also makes the name taken, since rename would silently replace it.
  for (const char* companion : Companions) {
    if (Occupied(WithSuffix(target, companion))) return false;
  }
  return true;
}

bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
            std::string& error) {
  std::error_code failure;
  std::filesystem::rename(from, to, failure);
  if (!failure) return true;
  error = "cannot rename " + from.string() + " to " + to.string() + ": " + failure.message();
  return false;
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::string base = file.native() + ".unreadable-" + LocalTimestamp();
  std::filesystem::path target;
  for (int attempt = 1; attempt <= MaxAttempts && target.empty(); ++attempt) {
    // The timestamp only resolves seconds, so later attempts add "-2", "-3" and so on up to
    // "-1000".
    std::filesystem::path candidate(attempt == 1 ? base : base + "-" + std::to_string(attempt));
    if (NameIsFree(candidate)) target = std::move(candidate);
  }
  if (target.empty()) {
    error = "cannot find a free name to move " + file.string() + " aside";
    return {};
  }
  if (!Rename(file, target, error)) return {};
  // A write-ahead log left beside a fresh store would be replayed into it, so it must go too.
  for (const char* companion : Companions) {
    const auto from = WithSuffix(file, companion);
    // A companion that does not exist is skipped rather than treated as a failed rename.
    if (Occupied(from) && !Rename(from, WithSuffix(target, companion), error)) return {};
  }
  // A bare file name has an empty parent path, which cannot be opened, so "." stands for the
  // current directory.
  SyncDirectory(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
  return target;
}

}  // namespace klonkeroo
