#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

// The outcome of a content delivery operation: none while it runs, then Succeeded or Failed.
enum class OperationStatus { None, Succeeded, Failed };

// An asynchronous content operation with its status, and for a failure the reason in words
// (what failed, which file, what the server or the disk said).
class ContentOperation final : public AsyncOperation {
 public:
  OperationStatus Status() const { return _status; }
  const std::string& Error() const { return _error; }

  // A catalog check's result: the catalogs that have updates.
  std::vector<std::string> catalogNames;
  // A size query's result: bytes still to download.
  std::int64_t bytes = 0;
  // A yes-or-no query's result (is a key's content on the device).
  bool answer = false;

  void Succeed();
  void Fail(std::string error);

  static std::shared_ptr<ContentOperation> Succeeded();
  static std::shared_ptr<ContentOperation> Failed(std::string error);

 private:
  OperationStatus _status = OperationStatus::None;
  std::string _error;
};

using ContentOperationPtr = std::shared_ptr<ContentOperation>;

}  // namespace engine
