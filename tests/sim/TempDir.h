#pragma once
// A fresh directory under the system temp folder, removed with everything in it afterwards.

#include <filesystem>
#include <random>
#include <string>

namespace klonkeroo::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    _path = std::filesystem::temp_directory_path() /
            ("klonkeroo-sim-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace klonkeroo::testing
