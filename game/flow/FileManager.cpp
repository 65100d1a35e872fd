/*
 * Wraps the data folder's text reads and writes so that a caller gets a plain true or false and
 * the log gets the path and the reason. Both loads end in the longer overload, which passes on the
 * status, moves the text out on success and clears it on failure. Neither direction keeps any
 * state between calls.
 */
#include "game/flow/FileManager.h"

#include "engine/core/Log.h"

bool FileManager::WriteToFile(std::string_view a_FileName, std::string_view a_FileContents) {
  std::string error;
  if (engine::DataFolder::WriteTextAtomic(a_FileName, a_FileContents, error)) return true;
  engine::Log::Warning("Failed to write to ", engine::DataFolder::FilePath(a_FileName).string(), " with exception ",
                       error);
  return false;
}

bool FileManager::LoadFromFile(std::string_view a_FileName, std::string& result) {
  engine::DataFolder::ReadStatus status;
  std::string problem;
  return LoadFromFile(a_FileName, result, status, problem);
}

bool FileManager::LoadFromFile(std::string_view a_FileName, std::string& result,
                               engine::DataFolder::ReadStatus& status, std::string& problem) {
  engine::DataFolder::ReadResult read = engine::DataFolder::ReadText(a_FileName, MaxFileSize);
  status = read.status;
  if (read.status == engine::DataFolder::ReadStatus::Read) {
    result = std::move(read.text);
    problem.clear();
    return true;
  }
  // Cleared so that a caller reusing the string cannot take text from an earlier load for this
  // file's.
  result.clear();
  problem = read.error;
  engine::Log::Warning("Failed to read from ", engine::DataFolder::FilePath(a_FileName).string(), " with exception ",
                       read.error);
  return false;
}
