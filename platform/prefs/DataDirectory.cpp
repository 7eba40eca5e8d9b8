/*
 * Picks the directory for the player's files and makes it exist. Prepare gathers the environment
 * and working directory, Resolve turns them into either a path or an error, and Create runs only
 * when Resolve left Error empty. Callers learn of failure at either stage through Error.
 */
#include "platform/prefs/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "platform/prefs/FileSync.h"

namespace klonkeroo {
namespace {

constexpr const char* Hint = " (pass --data-dir DIR to use another directory)";

// "saves/" and "saves" must name the same directory.
std::filesystem::path Normalized(const std::filesystem::path& path) {
  auto normal = path.lexically_normal();
  // "saves/" has an empty filename after normalizing, so its parent path "saves" is taken. The
  // root "/" has no relative part and stays as it is.
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DataDirectory DataDirectory::Resolve(const std::string& overridePath,
                                     const std::string& xdgDataHome, const std::string& home,
                                     const std::filesystem::path& workingDirectory) {
  DataDirectory resolved;
  if (!overridePath.empty()) {
    const std::filesystem::path chosen(overridePath);
    if (chosen.is_relative() && !workingDirectory.is_absolute()) {
      resolved.Error = "cannot tell where the data directory " + overridePath +
                       " is: the current directory is unknown";
      return resolved;
    }
    // Joining onto an absolute path yields that path alone, so workingDirectory counts only for a
    // relative override.
    resolved.Path = Normalized(workingDirectory / chosen);
    return resolved;
  }
  // An unset variable arrives as an empty path, which is not absolute, so the next choice is
  // tried.
  if (const std::filesystem::path xdg(xdgDataHome); xdg.is_absolute()) {
    resolved.Path = Normalized(xdg / Name);
    return resolved;
  }
  if (const std::filesystem::path homeDirectory(home); homeDirectory.is_absolute()) {
    resolved.Path = Normalized(homeDirectory / ".local" / "share" / Name);
    return resolved;
  }
  resolved.Error = std::string("cannot find a data directory: HOME is not an absolute path") + Hint;
  return resolved;
}

DataDirectory DataDirectory::Prepare(const std::string& overridePath) {
  std::error_code unknown;
  auto workingDirectory = std::filesystem::current_path(unknown);
  // Left empty, it makes Resolve refuse a relative override while the other choices still work.
  if (unknown) workingDirectory.clear();
  auto directory =
      Resolve(overridePath, Environment("XDG_DATA_HOME"), Environment("HOME"), workingDirectory);
  if (directory.Error.empty()) directory.Create();
  return directory;
}

bool DataDirectory::Create() {
  if (Path.empty()) {
    if (Error.empty()) Error = "no data directory was chosen";
    return false;
  }
  std::error_code failure;
  // The nearest existing ancestor must be found before anything is created. With only /d present
  // and Path /d/x/y, it is /d, so the loop at the end syncs /d/x and then /d.
  auto existing = Path;
  while (existing.has_relative_path() && !std::filesystem::exists(existing, failure)) {
    existing = existing.parent_path();
  }
  std::filesystem::create_directories(Path, failure);
  const bool usable = !failure && std::filesystem::is_directory(Path, failure);
  if (!usable) {
    // is_directory can answer false without an error code, and the message needs a reason.
    if (!failure) failure = std::make_error_code(std::errc::not_a_directory);
    Error = "cannot create the data directory " + Path.string() + ": " + failure.message() + Hint;
    return false;
  }
  // A new directory's own entry lives in its parent; sync each so a power loss cannot undo them.
  for (auto created = Path; created != existing && created.has_relative_path();
       created = created.parent_path()) {
    SyncDirectory(created.parent_path());
  }
  return true;
}

}  // namespace klonkeroo
