/*
 * Runs named callbacks for a limited time. UpdateTasks admits queued tasks, drops expired and
 * removed ones, then ticks the rest; _isRuntime spans all of it and sends changes made by
 * callbacks to the two queues.
 */
#include "game/core/TaskManager.h"

#include <algorithm>

void TaskManager::AddTask(const std::string& name, float lifeTime, SimpleTask::TaskMethod method) {
  if (ContainsTask(name) && (!ContainsTaskInQueue(name) || !_isRuntime)) return;
  if (_isRuntime) {
    _tasksToAdd.emplace_back(name, lifeTime, std::move(method));
  } else {
    _tasks.emplace_back(name, lifeTime, std::move(method));
  }
}

void TaskManager::RemoveTask(std::string_view name) {
  if (!ContainsTask(name)) return;
  if (_isRuntime) {
    // The task stays in the table until the next update, so it can still tick in this one if its
    // turn has not come.
    _tasksToRemove.emplace_back(name);
  } else {
    Unregister(name);
  }
}

bool TaskManager::ContainsTask(std::string_view name) const { return Find(name) != nullptr; }

float TaskManager::GetTaskTime(std::string_view name) const {
  const SimpleTask* task = Find(name);
  return task ? task->CurrentTime() : 0.0f;
}

void TaskManager::UpdateTasks(float time) {
  _isRuntime = true;
  // Of several queued tasks with one name, only the first counts.
  for (SimpleTask& queued : _tasksToAdd) {
    if (!ContainsTask(queued.Name())) _tasks.push_back(std::move(queued));
  }
  _tasksToAdd.clear();

  // Expiry is judged before running, so a task runs ceil(LifeTime / time) times.
  for (const SimpleTask& task : _tasks) {
    // With LifeTime 1 and a step of 0.4, the times judged are 0, 0.4, 0.8 and 1.2: three runs,
    // then expiry. A LifeTime of 0 expires without running.
    if (task.CurrentTime() >= task.LifeTime()) _tasksToRemove.push_back(task.Name());
  }
  // Names are collected first because erasing inside the walk above would invalidate its
  // iterators.
  for (const std::string& name : _tasksToRemove) Unregister(name);
  _tasksToRemove.clear();

  // Callbacks only queue changes, so the table keeps its size during this walk.
  for (SimpleTask& task : _tasks) task.Tick(time);
  _isRuntime = false;
}

std::vector<std::string> TaskManager::GetTasks() const {
  std::vector<std::string> names;
  names.reserve(_tasks.size());
  for (const SimpleTask& task : _tasks) names.push_back(task.Name());
  return names;
}

bool TaskManager::ContainsTaskInQueue(std::string_view name) const {
  return std::any_of(_tasksToAdd.begin(), _tasksToAdd.end(), [&](const SimpleTask& t) { return t.Name() == name; });
}

SimpleTask* TaskManager::Find(std::string_view name) {
  for (SimpleTask& task : _tasks) {
    if (task.Name() == name) return &task;
  }
  return nullptr;
}

// The search only reads the table, so casting const away modifies nothing.
const SimpleTask* TaskManager::Find(std::string_view name) const { return const_cast<TaskManager*>(this)->Find(name); }

void TaskManager::Unregister(std::string_view name) {
  std::erase_if(_tasks, [&](const SimpleTask& t) { return t.Name() == name; });
}
