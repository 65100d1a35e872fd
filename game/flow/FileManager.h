#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/platform/DataFolder.h"

// Whole-file text reads and writes in the persistent data folder. Failures are logged here, with
// the full path and the reason, and reported by the result.
class FileManager {
 public:
  // No file the game keeps comes near this (a save is a few hundred bytes); a longer one is
  // refused unread rather than filling the memory.
  static constexpr std::size_t MaxFileSize = 1 << 20;

  // Replaces the file atomically: a failed write leaves the previous file as it was.
  static bool WriteToFile(std::string_view a_FileName, std::string_view a_FileContents);
  // On failure (a missing file included) `result` is empty.
  static bool LoadFromFile(std::string_view a_FileName, std::string& result);
  // The same, telling a missing file apart from one that could not be read or was refused, with
  // the reason in `problem`.
  static bool LoadFromFile(std::string_view a_FileName, std::string& result, engine::DataFolder::ReadStatus& status,
                           std::string& problem);
};
