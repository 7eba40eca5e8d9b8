/*
 * Makes a uniquely named directory under the system's temporary one and deletes it with its
 * contents on destruction. Copying is disabled, so a directory has one owner.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace klonkeroo::test {

// A fresh directory per test, removed afterwards, standing in for the data or assets directory.
class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klonkeroo-XXXXXX").string();
    // mkdtemp fills in the X's in place. If it fails, the path stays empty and the destructor
    // removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~TempDirectory() {
    std::error_code error;
    // The error_code overload reports failure without throwing from a destructor.
    if (!_path.empty()) std::filesystem::remove_all(_path, error);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // Creates parent directories as needed and replaces an earlier file.
  void Write(const std::filesystem::path& relative, const std::string& content) const {
    const auto path = _path / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace klonkeroo::test
