#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One problem in authored content, written for the author:
//   "scenes/arena.json: Player/Health._maxHealth: expected a number, got "lots""
//   "scenes/arena.json:12:7: malformed JSON: ..."
// `file` is relative to the content folder; `where` names the object, component and field (or is
// empty when the whole file is at fault).
struct ContentError {
  std::string file;
  std::string where;
  std::string message;
  int line = 0;    // 1-based, only for malformed JSON
  int column = 0;

  std::string ToString() const;
};

// The problems found by one load or one validation run. Loading goes on after a problem so that
// a single run reports all of them.
class ContentErrors {
 public:
  void Add(std::string file, std::string where, std::string message);
  void AddAt(std::string file, int line, int column, std::string message);

  bool Empty() const { return _errors.empty(); }
  std::size_t Count() const { return _errors.size(); }
  const std::vector<ContentError>& All() const { return _errors; }
  bool Contains(std::string_view fragment) const;
  // Every problem on its own line.
  std::string ToString() const;
  // Writes every problem to the log as an error.
  void Log() const;

 private:
  std::vector<ContentError> _errors;
};

}  // namespace engine
