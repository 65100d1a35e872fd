/*
 * Settles an operation through Succeed or Fail, which ignore one that is already done, and makes
 * operations that are settled from the start.
 */
#include "engine/services/delivery/ContentOperation.h"

namespace engine {

void ContentOperation::Succeed() {
  if (IsDone()) return;
  _status = OperationStatus::Succeeded;
  // Comes last, so that listeners find the status already set.
  Complete();
}

void ContentOperation::Fail(std::string error) {
  if (IsDone()) return;
  _status = OperationStatus::Failed;
  _error = std::move(error);
  Complete();
}

ContentOperationPtr ContentOperation::Succeeded() {
  auto operation = std::make_shared<ContentOperation>();
  operation->Succeed();
  return operation;
}

ContentOperationPtr ContentOperation::Failed(std::string error) {
  auto operation = std::make_shared<ContentOperation>();
  operation->Fail(std::move(error));
  return operation;
}

}  // namespace engine
