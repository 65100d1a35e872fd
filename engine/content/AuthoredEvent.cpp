#include "engine/content/AuthoredEvent.h"

namespace engine {

void AuthoredEvent::Invoke(GameObject* subject) const {
  // By index and re-reading the size: an operation may rebuild this very event.
  for (std::size_t i = 0; i < _calls.size(); ++i) {
    const Call& call = _calls[i];
    Object* target = call.target.Get();
    if (!target) continue;
    if (call.operation->argument == ArgumentType::EventObject) {
      call.operation->invoke(*target, OperationArgument(subject));
    } else {
      call.operation->invoke(*target, call.argument);
    }
  }
}

void AuthoredEvent::Add(Object& target, const OperationInfo& operation, OperationArgument argument) {
  _calls.push_back(Call{Ref<Object>(target), &operation, std::move(argument)});
}

}  // namespace engine
