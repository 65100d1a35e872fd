/*
 * Turns recorded content problems into text and gathers them in the order they were added, so that
 * loaders can go on after a problem and report or search the whole list at the end.
 */
#include "engine/content/ContentErrors.h"

#include "engine/core/Log.h"

namespace engine {

std::string ContentError::ToString() const {
  if (line > 0) return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
  if (where.empty()) return file + ": " + message;
  return file + ": " + where + ": " + message;
}

void ContentErrors::Add(std::string file, std::string where, std::string message) {
  _errors.push_back(ContentError{std::move(file), std::move(where), std::move(message)});
}

void ContentErrors::AddAt(std::string file, int line, int column, std::string message) {
  _errors.push_back(ContentError{std::move(file), "", std::move(message), line, column});
}

// Searches the formatted text, so a fragment may run across file and `where`.
bool ContentErrors::Contains(std::string_view fragment) const {
  for (const ContentError& error : _errors) {
    if (error.ToString().find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::string ContentErrors::ToString() const {
  std::string text;
  for (const ContentError& error : _errors) {
    text += error.ToString();
    text += '\n';
  }
  return text;
}

void ContentErrors::Log() const {
  for (const ContentError& error : _errors) engine::Log::Error(error.ToString());
}

}  // namespace engine
