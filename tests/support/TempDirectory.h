#pragma once
// A fresh directory per test, removed with everything in it when the test ends: a data
// directory, an assets folder or a place for scripts and reports.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace klonkeroo::test {

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klonkeroo-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    _path = pattern;
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // Writes `content` to a file below the directory, creating its folders.
  void Write(const std::filesystem::path& relative, const std::string& content) const {
    const auto path = _path / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace klonkeroo::test
