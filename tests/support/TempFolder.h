/*
 * Gives a test files to work on: Write, Read and Exists take paths relative to the one folder that
 * the constructor makes and Path() returns.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace engine::testing {

// A fresh folder under the system's temporary directory, removed with everything in it at the
// end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::random_device device;
    _path = std::filesystem::temp_directory_path() / ("dustline-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor, which would
    // end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  // A copy would share the path, and whichever object went first would delete the other's files.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  void Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = _path / std::string(relative);
    // An output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // A missing file reads as an empty string, just like an empty one; Exists tells them apart.
  std::string Read(std::string_view relative) const {
    std::ifstream in(_path / std::string(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  bool Exists(std::string_view relative) const { return std::filesystem::exists(_path / std::string(relative)); }

 private:
  std::filesystem::path _path;
};

}  // namespace engine::testing
