#include "engine/content/AuthoredEvent.h"

namespace engine {

void AuthoredEvent::Invoke() const {
  // By index and re-reading the size: an operation may rebuild this very event.
  for (std::size_t i = 0; i < _calls.size(); ++i) {
    const Call& call = _calls[i];
    if (Object* target = call.target.Get()) call.operation->invoke(*target, call.argument);
  }
}

void AuthoredEvent::Add(Object& target, const OperationInfo& operation, OperationArgument argument) {
  _calls.push_back(Call{Ref<Object>(target), &operation, std::move(argument)});
}

}  // namespace engine
