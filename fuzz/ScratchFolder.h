#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {

// A folder of the fuzz target's own for the files each input is written to, so the readers see
// the input as the game sees it: as a file. Under /dev/shm when there is one, since every input is
// written out; removed when the target exits.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "dustline-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("cannot create the fuzz target's scratch folder");
      std::abort();
    }
    _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // Writes the input as the file `relative` (its folders made as needed), replacing what was there.
  void Write(std::string_view relative, const std::uint8_t* data, std::size_t size) const {
    const std::filesystem::path file = _path / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
      std::perror(("cannot write " + file.string()).c_str());
      std::abort();
    }
  }

  // Removes everything in the folder, keeping the folder.
  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(_path)) std::filesystem::remove_all(entry.path());
  }

 private:
  std::filesystem::path _path;
};

// Stops the run with the reason when a promise of the code under test is broken: libFuzzer keeps
// the input that did it as a crash.
inline void Expect(bool holds, std::string_view promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
  std::abort();
}

}  // namespace fuzz
