#pragma once

#include <vector>

#include "engine/content/TypeInfo.h"
#include "engine/core/Ref.h"

namespace engine {

// An event whose listeners are authored: a list of calls, each a target (a game object or a
// component in the same scene or template), one of the operations its class registered, and an
// optional constant argument. Invoke makes the calls in list order; calls whose target has been
// destroyed are skipped. An event that names an object when it fires passes it to the calls of
// operations that take one (ArgumentType::EventObject).
class AuthoredEvent {
 public:
  struct Call {
    Ref<Object> target;
    const OperationInfo* operation = nullptr;
    OperationArgument argument;
  };

  void Invoke() const { Invoke(nullptr); }
  void Invoke(GameObject* subject) const;

  void Add(Object& target, const OperationInfo& operation, OperationArgument argument = {});
  void Clear() { _calls.clear(); }
  const std::vector<Call>& Calls() const { return _calls; }

 private:
  std::vector<Call> _calls;
};

}  // namespace engine
