#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The writable per-user folder where the game keeps its state (the save file, analytics lines).
// Set from a front end's --data-dir; otherwise $XDG_DATA_HOME/dustline, else
// ~/.local/share/dustline. The folder is created on the first write, never on a read.
class DataFolder {
 public:
  enum class ReadStatus {
    Read,     // the whole file is in `text`
    Missing,  // no such file
    Failed,   // the file may exist but could not be read
    Refused,  // there, but no regular file (a FIFO, a device) or larger than the bound: not read
  };

  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string error;  // the system's reason when the file was not read
  };

  static void SetPath(std::filesystem::path folder);
  // Back to the platform default (tests and tools that switch folders).
  static void ResetPath();
  static const std::filesystem::path& Path();
  static std::filesystem::path FilePath(std::string_view fileName);

  // Reads at most `maxBytes`. A FIFO is never waited on and a device never read without end:
  // anything but a regular file or a folder is Refused, as is a file longer than the bound.
  static ReadResult ReadText(std::string_view fileName, std::size_t maxBytes);

  // Replaces the file in one step: the text goes to a temporary file in the same folder, is
  // flushed to the disk, then renamed over the old file. On failure the previous file is left as
  // it was, `error` says why, and false is returned.
  //
  // The temporary file is always created new, never through a link: a link or file left under
  // the usual name "<name>.tmp" is removed first, and when something that cannot be removed
  // stands there (a folder), a fresh name beside it is used instead.
  static bool WriteTextAtomic(std::string_view fileName, std::string_view text, std::string& error);

  // Appends the text at the end of the file (created when absent).
  static bool AppendText(std::string_view fileName, std::string_view text, std::string& error);

  // Renames a file of the folder; false with `error` when it cannot be done.
  static bool Rename(std::string_view fromName, std::string_view toName, std::string& error);
};

}  // namespace engine
