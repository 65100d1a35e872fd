#pragma once

#include <concepts>
#include <utility>

// Runs an action when it goes out of scope. A staged routine that takes something away for a while
// (a fire delay, input, immunity) holds one to give it back: when switching the host off stops the
// routine, its frame is destroyed without reaching its last steps, but its locals still go.
template <std::invocable Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : _action(std::move(action)) {}
  ~ScopeExit() { _action(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action _action;
};
