#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/SimpleTask.h"

// The per-actor scheduler of named tasks ("Attack", "Jump", ...). While UpdateTasks runs, adds and
// removes (made from inside task callbacks) are queued and applied at fixed points of the next
// update, so the task table never changes while it is walked.
//
// The table is a small vector in registration order: an actor holds a handful of tasks at most,
// and a linear search over them beats any map.
class TaskManager {
 public:
  // A name that is registered keeps its running task: adding it again neither restarts nor
  // extends it. That also holds outside an update when a task of the same name waits in the queue
  // (the queued one is dropped at the next update).
  void AddTask(const std::string& name, float lifeTime, SimpleTask::TaskMethod method);
  // Names that are only queued are ignored.
  void RemoveTask(std::string_view name);
  bool ContainsTask(std::string_view name) const;
  float GetTaskTime(std::string_view name) const;
  void UpdateTasks(float time);
  std::vector<std::string> GetTasks() const;

 private:
  bool ContainsTaskInQueue(std::string_view name) const;
  SimpleTask* Find(std::string_view name);
  const SimpleTask* Find(std::string_view name) const;
  void Unregister(std::string_view name);

  std::vector<SimpleTask> _tasks;
  std::vector<std::string> _tasksToRemove;
  std::vector<SimpleTask> _tasksToAdd;
  bool _isRuntime = false;
};
